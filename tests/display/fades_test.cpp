// The fades move every component by exactly 1 a step, clamped at the target (or at 0), and always run
// all 64 steps, one frame each.
#include <gtest/gtest.h>

#include "display/screen.h"
#include "screen_fixture.h"

namespace vx {
namespace {

using test::ScreenFixture;

// The backend copies the DAC at each retrace tick, so frames[step - 1] holds the colours shown
// after that step.
TEST(FadeIn, EachComponentRisesOneStepAFrameAndStopsAtItsTarget) {
    ScreenFixture f;
    display::Screen& s = f.s();
    s.display.target_palette.fill(0);
    // Entry 1: red 0, green 10, blue 63.
    s.display.target_palette[3] = 0;
    s.display.target_palette[4] = 10;
    s.display.target_palette[5] = 63;

    display::fade_in(s);

    const auto& frames = f.backend.dac_at_tick;
    // Fatal on a mismatch, because the loop below indexes up to frames[63].
    ASSERT_EQ(frames.size(), 64u);
    for (std::size_t step = 1; step <= 64; ++step) {
        const auto& dac = frames[step - 1];
        EXPECT_EQ(dac[3], 0) << "step " << step;
        // Green reads 1 to 10 over the first ten steps and stays at 10; blue reaches 63 at step
        // 63, so step 64 must leave it alone.
        EXPECT_EQ(dac[4], std::min<std::size_t>(step, 10)) << "step " << step;
        EXPECT_EQ(dac[5], std::min<std::size_t>(step, 63)) << "step " << step;
    }
    // Whole-array checks cover the other 765 components too, in both the kept palette and the DAC.
    EXPECT_EQ(s.display.shown_palette, s.display.target_palette);
    EXPECT_EQ(f.pc.vga().dac(), s.display.target_palette);
}

TEST(FadeOut, PaletteWhoseLargestComponentIsTenIsBlackAfterTenStepsAndAllStepsStillRun) {
    ScreenFixture f;
    display::Screen& s = f.s();
    // Remainders run from 0 to 10, so components reach black at different steps and must then stay
    // at 0.
    for (std::size_t i = 0; i < 768; ++i) s.display.target_palette[i] = static_cast<std::uint8_t>(i % 11);

    display::fade_out(s);

    const auto& frames = f.backend.dac_at_tick;
    ASSERT_EQ(frames.size(), 64u);
    const std::array<std::uint8_t, 768> black{};
    EXPECT_NE(frames[8], black) << "a component of 10 is still 1 after step 9";
    for (std::size_t step = 10; step <= 64; ++step) EXPECT_EQ(frames[step - 1], black) << "step " << step;
}

TEST(FadeOut, StartsFromTargetPaletteWhateverTheDacShows) {
    ScreenFixture f;
    display::Screen& s = f.s();
    // A fade that started from the DAC's 63 would show 62 in its first frame, not 19.
    f.pc.dac_set_write_index(0);
    for (int i = 0; i < 768; ++i) f.pc.dac_write(63);
    s.display.target_palette.fill(20);

    display::fade_out(s);

    EXPECT_EQ(f.backend.dac_at_tick.front()[0], 19);
    EXPECT_EQ(f.backend.dac_at_tick.front()[767], 19);
}

TEST(FadeIn, WritesTheWholeDacOnceEveryStep) {
    ScreenFixture f;
    display::fade_in(f.s());
    int dac_lines = 0;
    for (const std::string& e : f.trace.events()) {
        // Matches the prefix only, so a partial or split palette write is also caught, by its
        // differing text or by the count.
        if (e.rfind("dac ", 0) == 0) {
            EXPECT_EQ(e, "dac 768 writes");
            ++dac_lines;
        }
    }
    EXPECT_EQ(dac_lines, 64);
}

TEST(RetraceDelay, LastsTwentyThreeRetraceTicks) {
    ScreenFixture f;
    // Only the difference is checked, so earlier ticks do not matter.
    const std::uint64_t before = f.pc.tick_count();
    display::retrace_delay(f.s());
    EXPECT_EQ(f.pc.tick_count() - before, 23u);
}

}  // namespace
}  // namespace vx
