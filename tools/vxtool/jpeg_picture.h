// JPEG pictures (a photo from a camera or a phone) read through libjpeg as 8-bit RGB, so that a
// picture row, the title or the intro may be a JPEG as well as a PNG. A build without libjpeg
// (VX_HAVE_JPEG unset) refuses a JPEG, naming the formats it takes.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "host/png/png_file.h"

namespace vx::tool {

// A JPEG file begins with the start-of-image marker FF D8 and a third FF.
bool is_jpeg(std::span<const std::uint8_t> bytes);

// The picture's size from its header, nothing decoded. Throws ToolError naming `file`.
struct JpegSize {
    std::uint32_t width;
    std::uint32_t height;
};
JpegSize jpeg_size(std::span<const std::uint8_t> bytes, const std::string& file);

// The whole picture as 0xRRGGBB pixels (grey and CMYK pictures are converted). Throws ToolError
// naming `file`.
platform::PngPicture read_jpeg_rgb(std::span<const std::uint8_t> bytes, const std::string& file);

}  // namespace vx::tool
