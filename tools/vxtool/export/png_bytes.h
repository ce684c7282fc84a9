// A shown picture encoded as a PNG file in memory: an indexed PNG with the display's 256 colours,
// lossless and a fraction of the size of an RGB one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "export/shown_picture.h"

namespace vx::tool::exporting {

// Throws ToolError naming `name` when libpng refuses the picture.
std::vector<std::uint8_t> png_bytes(const ShownPicture& picture, const std::string& name);

}  // namespace vx::tool::exporting
