#include "host/file_open.h"

namespace vx::platform {

std::FILE* open_file(const std::filesystem::path& path, const char* mode) { return std::fopen(path.c_str(), mode); }

int remove_file(const std::filesystem::path& path) { return std::remove(path.c_str()); }

int rename_file(const std::filesystem::path& from, const std::filesystem::path& to) {
    return std::rename(from.c_str(), to.c_str());
}

}  // namespace vx::platform
