// The Windows side of the screenshots' folder (pictures_folder.h): the user's Pictures known folder
// (SHGetKnownFolderPath), and vortamellix44 in it. The XDG variables have no meaning there.
#include <shlobj.h>
#include <windows.h>

#include <ctime>
#include <stdexcept>
#include <string>

#include "backends/sdl/pictures_folder.h"

namespace vx::platform {

PicturesEnvironment pictures_environment() { return {}; }

std::filesystem::path screenshot_folder(const PicturesEnvironment&) {
    wchar_t* folder = nullptr;
    const HRESULT result = SHGetKnownFolderPath(FOLDERID_Pictures, KF_FLAG_CREATE, nullptr, &folder);
    if (FAILED(result) || folder == nullptr) {
        CoTaskMemFree(folder);
        throw std::runtime_error("no pictures folder: the system names none");
    }
    const std::filesystem::path pictures(folder);
    CoTaskMemFree(folder);
    return pictures / "vortamellix44";
}

std::filesystem::path new_screenshot_path(const std::filesystem::path& folder, std::int64_t unix_time) {
    const std::time_t time = static_cast<std::time_t>(unix_time);
    std::tm local{};
    localtime_s(&local, &time);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string stem = std::string("vortamellix44-") + stamp;
    std::filesystem::path path = folder / (stem + ".png");
    for (int n = 2; std::filesystem::exists(path); ++n) path = folder / (stem + "-" + std::to_string(n) + ".png");
    return path;
}

}  // namespace vx::platform
