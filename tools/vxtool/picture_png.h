// Pictures of an issue as PNG files: a PCX picture decoded line by line with its 256-colour palette,
// and the intro picture's 320x200 PIC with its 6-bit palette.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace vx::tool {

// Throws ToolError naming `name` when the bytes are no 8-bit PCX with a palette at their end.
void write_pcx_as_png(std::span<const std::uint8_t> pcx, const std::string& name, const std::filesystem::path& png);
// The 64,800-byte intro-picture layout; throws ToolError naming `name` for any other.
void write_pic_as_png(std::span<const std::uint8_t> pic, const std::string& name, const std::filesystem::path& png);

}  // namespace vx::tool
