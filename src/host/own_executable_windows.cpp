#include <windows.h>

#include <string>

#include "common/fatal_error.h"
#include "host/own_executable.h"
#include "host/windows_text.h"

namespace vx::platform {

std::filesystem::path own_executable() {
    // The buffer grows until the whole name fits (a long path may exceed MAX_PATH).
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) throw FatalError("cannot find the program's own file: " + windows_error_text(GetLastError()));
        if (length < name.size()) {
            name.resize(length);
            return std::filesystem::path(name);
        }
        name.resize(name.size() * 2);
    }
}

}  // namespace vx::platform
