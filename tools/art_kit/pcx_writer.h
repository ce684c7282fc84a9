// PCX version 5 files of 256 colours, in exactly the form the reader's picture viewer streams: a
// 128-byte header, run-length data row by row, the marker 0x0C and the 768-byte palette.
//
// Format notes. Header: manufacturer 0x0A, version 5, encoding 1 (run-length), 8 bits per pixel,
// window xmin, ymin, xmax, ymax (u16 little-endian each), horizontal and vertical resolution (here the
// picture's width and height, at 12 and 14: the viewer reads the field at 14 to pick its screen mode),
// the first 16 palette colours at 16..63, a reserved 0 at 64, planes 1 at 65, bytes per line at 66,
// palette info at 68 (1 colour, or 0 unstated), zeros to 127. Run-length data: a byte 0xC0 | n
// (n = 1..63) repeats the next byte n times; any byte below 0xC0 is one pixel. Runs end at the end of
// each row, and a pixel of 0xC0 or above is always written as a run, even alone.
#pragma once

#include <cstdint>
#include <vector>

#include "indexed_image.h"

namespace vx::art_kit {

enum class PaletteInfo : std::uint16_t { unstated = 0, colour = 1 };

// The run-length code of one row of pixels.
void append_pcx_row(std::vector<std::uint8_t>& out, const std::uint8_t* row, int width);

std::vector<std::uint8_t> encode_pcx(const IndexedImage& image, PaletteInfo info = PaletteInfo::colour);

}  // namespace vx::art_kit
