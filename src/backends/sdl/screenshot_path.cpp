// new_screenshot_path of pictures_folder.h, the same on every system; where the folder is differs
// (pictures_folder.cpp, pictures_folder_windows.cpp).
#include <string>

#include "backends/sdl/pictures_folder.h"
#include "host/local_time.h"

namespace vx::platform {

std::filesystem::path new_screenshot_path(const std::filesystem::path& folder, std::int64_t unix_time) {
    const std::tm local = local_time(unix_time);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string stem = std::string("vortamellix44-") + stamp;
    std::filesystem::path path = folder / (stem + ".png");
    for (int n = 2; std::filesystem::exists(path); ++n) path = folder / (stem + "-" + std::to_string(n) + ".png");
    return path;
}

}  // namespace vx::platform
