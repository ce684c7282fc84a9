#include <windows.h>

#include <cerrno>
#include <string>

#include "host/file_open.h"

namespace vx::platform {

std::FILE* open_file(const std::filesystem::path& path, const char* mode) {
    const std::wstring wide_mode(mode, mode + std::char_traits<char>::length(mode));
    return _wfopen(path.c_str(), wide_mode.c_str());
}

int remove_file(const std::filesystem::path& path) { return _wremove(path.c_str()); }

// Replaces an existing target, as rename() does on POSIX systems (_wrename refuses to).
int rename_file(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 0;
    errno = GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
    return -1;
}

}  // namespace vx::platform
