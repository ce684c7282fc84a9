// When the window may show a new frame. Vsync is only a hint (a virtual X server ignores it), so the
// backend paces itself: presents follow a grid of the display's refresh period, so that on average
// no more frames are shown than the display refreshes (a 70 Hz mode on a 60 Hz display shows six of
// every seven retrace frames), and two presents are never closer than 3/8 of a period (half a period,
// less the tolerance for a wake-up that comes a little early).
#pragma once

#include <cstdint>

namespace vx::platform {

class FramePacer {
public:
    // `refresh_hz` of the display; 0 (unknown) counts as 60.
    explicit FramePacer(int refresh_hz);

    bool due(std::uint64_t now_us) const;
    void presented(std::uint64_t now_us);
    std::uint64_t period_us() const { return period_us_; }

private:
    std::uint64_t period_us_;
    std::uint64_t next_us_ = 0;
};

}  // namespace vx::platform
