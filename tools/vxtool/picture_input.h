// Pictures in the formats people have: a PNG or JPEG file for a picture row, the title or the intro is
// converted to the reader's own format (a 640×480 PCX, or the 320×200 PIC of the intro), quantised to
// 256 colours by libimagequant with the palette on the DAC's 6-bit levels. PCX and PIC files are
// checked and taken as they are.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "content_checks.h"

namespace vx::tool {

struct PictureOptions {
    bool fit = false;     // a PNG of another size is scaled, keeping its shape, and centred on black
    bool dither = false;  // Floyd-Steinberg dithering while quantising (smoother ramps, more noise)
};

enum class PictureUse { menu_picture, title_picture, intro_picture };

struct PictureSize {
    int width;
    int height;
};
PictureSize picture_size(PictureUse use);  // 640×480, or 320×200 for the intro

bool is_png(std::span<const std::uint8_t> bytes);

// The bytes the archive takes for the picture in `file_bytes` (read from `file`). A PNG or a JPEG is
// converted,
// with a warning naming the file when the picture is changed (scaled, or its colours quantised);
// another size than the reader's is an error naming the file unless `options.fit`. PCX and PIC are
// checked (content_checks.h) and returned unchanged; any other file is "not a PCX file" with the
// formats that are taken. Throws ToolError naming the file.
std::vector<std::uint8_t> picture_for_reader(std::span<const std::uint8_t> file_bytes, const std::string& file,
                                             PictureUse use, PictureOptions options, Warnings& warnings);

}  // namespace vx::tool
