// The Windows side of the screenshots' folder (pictures_folder.h): the user's Pictures known folder
// (SHGetKnownFolderPath), and vortamellix44 in it. The XDG variables have no meaning there.
#include <shlobj.h>
#include <windows.h>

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

}  // namespace vx::platform
