// The intro, run in-process: the fade in from white step by step, and what ends the wait: Esc held
// down after the fade-in, or the intro module's third song position; never an Esc already released.
#include <gtest/gtest.h>

#include <fstream>

#include "music/music.h"
#include "music_fixture.h"
#include "support/fixture_content.h"

namespace vx {
namespace {

constexpr std::uint64_t never = ~0ull;

struct IntroRun {
    std::unique_ptr<test::MusicReader> run;
    std::uint64_t refresh_on = 0;    // frame the picture became visible (in white)
    std::uint64_t fade_out_end = 0;  // frame of the music's fade-out's first volume write
};

// The intro with an intro module of `positions` song positions; Esc press and release codes at frames
// counted from the frame the picture is switched on; `script` after the set-up's three answers.
IntroRun run_intro(const std::string& name, int positions, std::uint64_t esc_down_after, std::uint64_t esc_up_after,
                   const std::string& script) {
    const auto folder = std::filesystem::path(VX_TEST_TMP) / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto module = test::make_module(positions);
    std::ofstream(folder / music::intro_module_file, std::ios::binary)
        .write(reinterpret_cast<const char*>(module.data()), static_cast<std::streamsize>(module.size()));
    test::InFolder in_folder(folder);

    IntroRun intro;
    intro.run = std::make_unique<test::MusicReader>("key 1\nkey 2\nkey 3\n" + script, data::IssueTables{});
    test::MusicReader& m = *intro.run;
    m.pc.player_setup();
    m.pc.read_keyboard_port();  // takes the release of the set-up's last key
    const auto picture = test::make_intro_picture();
    std::copy(picture.begin(), picture.end(), m.r().archive.work_buffer.begin() + 9);
    // play_module, mode 13h, refresh off and on happen within one frame, before the first wait.
    const std::uint64_t start = m.pc.tick_count();
    if (esc_down_after != never) m.backend.scan_codes_at_tick[start + esc_down_after] = platform::scan_escape;
    if (esc_up_after != never) m.backend.scan_codes_at_tick[start + esc_up_after] = platform::scan_escape | 0x80;
    music::play_intro(m.r());
    intro.refresh_on = m.frame_of("refresh on");
    EXPECT_EQ(intro.refresh_on, start);
    intro.fade_out_end = m.frame_of("volume 62");
    return intro;
}

TEST(Intro, FadesInFromWhiteOneStepPerRetraceWithNoComponentPassingItsTarget) {
    const IntroRun intro = run_intro("intro-fade", 4, never, never, "frames 1000\n");
    const test::MusicReader& m = *intro.run;
    const auto picture = test::make_intro_picture();
    const std::vector<std::uint8_t> target(picture.begin() + 32, picture.begin() + 800);
    // The frame during step s's wait shows what step s - 1 wrote; frame 1 is dac_at_tick[0].
    for (int s = 1; s <= 65; ++s) {
        const auto& dac = m.backend.dac_at_tick[intro.refresh_on + static_cast<std::uint64_t>(s) - 1];
        for (std::size_t i = 0; i < 768; ++i) {
            ASSERT_EQ(dac[i], std::max<int>(63 - (s - 1), target[i])) << "step " << s << " component " << i;
        }
    }
    EXPECT_TRUE(std::equal(picture.begin() + 800, picture.end(), m.pc.vga().mode_13h_screen()));
    // The intro ends white, with the music stopped.
    EXPECT_TRUE(std::all_of(m.pc.vga().dac().begin(), m.pc.vga().dac().end(), [](auto c) { return c == 63; }));
    const auto events = m.trace.events();
    EXPECT_EQ(events.back(), "module release");
}

struct EndCase {
    const char* name;
    int positions;
    std::uint64_t esc_down, esc_up;  // frames after the picture appears
    bool ends_after_fade_in;         // otherwise only at the script's Esc, 400 frames on
};

TEST(Intro, EndsAtTheThirdSongPositionOrAnEscHeldAfterTheFadeIn) {
    const EndCase cases[] = {
        {"third position", 4, never, never, true},
        {"two positions wait for Esc", 2, never, never, false},
        {"Esc pressed and released in the fade-in", 2, 10, 20, false},
        {"Esc pressed in the fade-in and held", 2, 10, never, true},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        const IntroRun intro = run_intro("intro-end", c.positions, c.esc_down, c.esc_up, "frames 400\nesc-down\n");
        // Fade-in 64 frames, the wait, fade-out 64 frames, then the music's fade-out.
        const std::uint64_t after_fades = intro.fade_out_end - intro.refresh_on;
        if (c.ends_after_fade_in) {
            EXPECT_LT(after_fades, 64u + 64u + 30u);
        } else {
            EXPECT_GE(after_fades, 400u + 64u);
        }
    }
}

}  // namespace
}  // namespace vx
