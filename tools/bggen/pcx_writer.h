// Writes a 640x480, 256-colour PCX file: the 128-byte header, run-length rows (no run crosses a row
// end, so the data ends exactly with the last pixel), the byte 0x0C and the 8-bit palette.
#pragma once

#include <cstdint>
#include <vector>

#include "canvas.h"
#include "palette.h"

namespace vx::bggen {

std::vector<std::uint8_t> encode_pcx(const Canvas& canvas, const Palette& palette);

}  // namespace vx::bggen
