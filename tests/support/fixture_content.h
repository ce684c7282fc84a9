// Content for fixture issues: a PCX picture, a ProTracker module, the intro picture.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace vx::test {

using Bytes = std::vector<std::uint8_t>;

// A complete 8-bit single-plane PCX (header, run-length rows, 0x0C, 768-byte palette) of
// width x height pixels whose colour index is pixel(x, y); palette entry i is palette(i) as 0xRRGGBB.
Bytes make_pcx(int width, int height, const std::function<std::uint8_t(int, int)>& pixel,
               const std::function<std::uint32_t(int)>& palette, int vertical_resolution = -1);
// A 640x480 picture of horizontal colour bands, with a grey ramp palette.
Bytes make_test_picture();
// The 64,800-byte intro picture: header 0x9119, a 6-bit palette, 320x200 pixels.
Bytes make_intro_picture();
// A short valid 4-channel "M.K." module with `positions` song positions of one-row-speed patterns.
Bytes make_module(int positions = 4);

}  // namespace vx::test
