#include "host/utf8_path.h"

namespace vx::platform {

std::filesystem::path path_from_utf8(std::string_view utf8) { return std::filesystem::path(utf8); }

}  // namespace vx::platform
