/*
 * Keeps trace lines in memory as "frame event" and can return the events alone.
 */
#include "platform/trace.h"

#include <string>

namespace vx::platform {

void TraceRecorder::line(std::uint64_t frame, std::string_view event) {
    lines_.push_back(std::to_string(frame) + " " + std::string(event));
}

std::vector<std::string> TraceRecorder::events() const {
    std::vector<std::string> result;
    result.reserve(lines_.size());
    // The number holds no space, so the first one separates: "12 a b" gives "a b".
    for (const std::string& l : lines_) result.push_back(l.substr(l.find(' ') + 1));
    return result;
}

}  // namespace vx::platform
