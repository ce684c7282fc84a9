#include "host/trace_file.h"

#include <stdexcept>
#include <string>

#include "host/file_open.h"

namespace vx::platform {

TraceFile::TraceFile(const std::filesystem::path& path) : file_(open_file(path, "wb")) {
    if (!file_) throw std::runtime_error(path.string() + ": cannot create the trace file");
}

void TraceFile::line(std::uint64_t frame, std::string_view event) {
    std::fprintf(file_.get(), "%llu %.*s\n", static_cast<unsigned long long>(frame), static_cast<int>(event.size()),
                 event.data());
    std::fflush(file_.get());
}

}  // namespace vx::platform
