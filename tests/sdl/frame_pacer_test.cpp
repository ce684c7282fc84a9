#include "backends/sdl/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace vx::platform {
namespace {

struct PacedRun {
    int presents = 0;
    std::uint64_t smallest_gap_us = ~0ull;
};

// Offers a changed frame at every retrace tick for one second; ticks come up to `late_us` late, as a
// wake-up from a millisecond wait does.
PacedRun offer_every_tick(int tick_hz, int display_hz, std::uint64_t late_us) {
    FramePacer pacer(display_hz);
    PacedRun run;
    std::uint64_t last = 0;
    bool any = false;
    for (int tick = 0; tick < tick_hz; ++tick) {
        const std::uint64_t now = 5'000'000 + static_cast<std::uint64_t>(tick) * 1'000'000 / tick_hz +
                                  (static_cast<std::uint64_t>(tick) * 7919) % (late_us + 1);
        if (!pacer.due(now)) continue;
        pacer.presented(now);
        if (any) run.smallest_gap_us = std::min(run.smallest_gap_us, now - last);
        last = now;
        any = true;
        ++run.presents;
    }
    return run;
}

TEST(FramePacer, NeverMoreFramesThanTheDisplayRefreshes) {
    const struct {
        int tick_hz;
        int display_hz;
        int min_presents;
        int max_presents;
    } cases[] = {
        {70, 60, 57, 60},    // text mode and 320x200 on a 60 Hz display: six of seven ticks
        {60, 60, 60, 60},    // 640x480 on 60 Hz: every tick, even when woken late
        {60, 144, 60, 60},   // a faster display shows every tick
        {70, 30, 29, 30},
        {70, 0, 57, 60},     // unknown refresh counts as 60 Hz
    };
    for (const auto& c : cases) {
        const PacedRun run = offer_every_tick(c.tick_hz, c.display_hz, 900);
        EXPECT_GE(run.presents, c.min_presents) << c.tick_hz << " Hz ticks on " << c.display_hz << " Hz";
        EXPECT_LE(run.presents, c.max_presents) << c.tick_hz << " Hz ticks on " << c.display_hz << " Hz";
        const std::uint64_t period = 1'000'000 / static_cast<std::uint64_t>(c.display_hz > 0 ? c.display_hz : 60);
        EXPECT_GE(run.smallest_gap_us, period * 3 / 8) << c.tick_hz << " Hz ticks on " << c.display_hz << " Hz";
    }
}

TEST(FramePacer, AfterAPauseTheNextFrameIsShownAtOnce) {
    FramePacer pacer(60);
    EXPECT_TRUE(pacer.due(1'000'000));
    pacer.presented(1'000'000);
    EXPECT_FALSE(pacer.due(1'001'000));
    EXPECT_TRUE(pacer.due(9'000'000));
}

}  // namespace
}  // namespace vx::platform
