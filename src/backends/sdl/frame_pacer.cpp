#include "backends/sdl/frame_pacer.h"

#include <algorithm>

namespace vx::platform {

namespace {
constexpr int default_refresh_hz = 60;
}  // namespace

FramePacer::FramePacer(int refresh_hz)
    : period_us_(1'000'000 / static_cast<std::uint64_t>(refresh_hz > 0 ? refresh_hz : default_refresh_hz)) {}

// A frame that is due a little early still counts: the retrace clock and the display's refresh are
// not in phase, and waking up is not exact to the microsecond.
bool FramePacer::due(std::uint64_t now_us) const { return now_us + period_us_ / 8 >= next_us_; }

void FramePacer::presented(std::uint64_t now_us) {
    // Frames in a stream keep to the grid; the first after a pause starts a new one.
    const bool in_stream = now_us < next_us_ + period_us_;
    next_us_ = in_stream ? std::max(next_us_ + period_us_, now_us + period_us_ / 2) : now_us + period_us_;
}

}  // namespace vx::platform
