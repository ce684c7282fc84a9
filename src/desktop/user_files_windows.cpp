#include <shlobj.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "common/fatal_report.h"
#include "desktop/user_files.h"
#include "host/windows_text.h"

namespace vx::platform {

std::optional<std::filesystem::path> user_settings_path() {
    // FOLDERID_RoamingAppData is the folder %APPDATA% names.
    wchar_t* folder = nullptr;
    const HRESULT result = SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &folder);
    if (FAILED(result) || folder == nullptr) {
        CoTaskMemFree(folder);
        return std::nullopt;
    }
    const std::filesystem::path app_data(folder);
    CoTaskMemFree(folder);
    return app_data / "vortamellix44" / "settings";
}

void report_reader_failure(std::string_view program, std::string_view message) {
    report_fatal_error(program, message);
    if (std::getenv("VX_NO_MESSAGE_BOX") != nullptr) return;
    const std::string line = fatal_error_line(program, message);
    MessageBoxW(nullptr, wide_of(line).c_str(), wide_of(program).c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace vx::platform
