#include "host/utf8_path.h"
#include "host/windows_text.h"

namespace vx::platform {

std::filesystem::path path_from_utf8(std::string_view utf8) { return std::filesystem::path(wide_of(utf8)); }

}  // namespace vx::platform
