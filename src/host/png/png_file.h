// Writing PNG files (screenshots, pictures taken out of an issue) through libpng.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace vx::platform {

// How hard the encoder works: `smallest` is libpng's default (adaptive filters, zlib level 6);
// `quick` takes one filter and zlib's fastest level, for pictures made to be looked at now (a proof
// sheet): several times faster, somewhat larger, the same pixels.
enum class PngEffort { smallest, quick };

// Writes width x height pixels of 0xRRGGBB as an 8-bit RGB PNG, through the atomic writer (the file
// appears whole or not at all; a link of that name is replaced, not followed). Throws
// std::runtime_error naming the file when it cannot be written.
void write_png_rgb(const std::filesystem::path& path, int width, int height,
                   std::span<const std::uint32_t> pixels, PngEffort effort = PngEffort::smallest);

struct PngPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB
};

// Reads a PNG as 8-bit RGB (palette, grey and alpha are converted; alpha is dropped). Throws
// std::runtime_error naming the file when it cannot be read.
PngPicture read_png_rgb(const std::filesystem::path& path);

}  // namespace vx::platform
