// A trace written to a file, one line an event, flushed as it goes so that a run that ends abruptly
// still leaves its trace.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/trace.h"

namespace vx::platform {

class TraceFile final : public TraceSink {
public:
    // Throws std::runtime_error naming the file when it cannot be created.
    explicit TraceFile(const std::filesystem::path& path);
    void line(std::uint64_t frame, std::string_view event) override;

private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
};

}  // namespace vx::platform
