// The platform's trace: one line per platform event (mode set, refresh, DAC writes summed per frame,
// bank selections, mouse calls, files, module-player calls, command runs, the exit code), each line
// beginning with the frame (retrace tick) it happened in. vxplay writes it to a file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vx::platform {

class TraceSink {
public:
    virtual ~TraceSink() = default;
    virtual void line(std::uint64_t frame, std::string_view event) = 0;
};

// Keeps the lines in memory (tests).
class TraceRecorder final : public TraceSink {
public:
    void line(std::uint64_t frame, std::string_view event) override;
    const std::vector<std::string>& lines() const { return lines_; }
    // The events without their frame numbers.
    std::vector<std::string> events() const;

private:
    std::vector<std::string> lines_;
};

}  // namespace vx::platform
