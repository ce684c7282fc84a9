// Writing PNG files (screenshots, pictures taken out of an issue) through libpng.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace vx::platform {

// Writes width x height pixels of 0xRRGGBB as an 8-bit RGB PNG. Throws std::runtime_error naming the
// file when it cannot be written.
void write_png_rgb(const std::filesystem::path& path, int width, int height,
                   std::span<const std::uint32_t> pixels);

}  // namespace vx::platform
