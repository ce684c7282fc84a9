// Where a layer below the platform reports what it does for the trace (the archive's file opens and
// creations), without knowing who keeps the trace or what else it holds.
#pragma once

#include <string_view>

namespace vx {

class EventTraceSink {
public:
    virtual ~EventTraceSink() = default;
    // One event, without its frame number: the keeper of the trace adds that.
    virtual void trace_event(std::string_view line) = 0;
};

}  // namespace vx
