// What the reader can show and play, checked when an issue is packed. Each check throws ToolError
// naming the file and what is wrong, and returns warnings for content the reader takes but shows
// differently than its author probably meant.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vx::tool {

using Warnings = std::vector<std::string>;

inline constexpr std::size_t intro_picture_bytes = 64800;
inline constexpr std::size_t article_capacity = 65526;  // what the WorkBuffer holds

// 8-bit single-plane run-length PCX with the 256-colour palette at its end; another size than
// 640x480 with 640 bytes a line is a warning (it shows sheared), as is a header field at offset 14
// of 200 or 350 (the viewer switches to 320x200, or blanks from row 349).
Warnings check_pcx(std::span<const std::uint8_t> bytes, const std::string& file);

// A 4-channel "M.K." ProTracker module with 31 instruments, holding every pattern and sample its header
// declares. `intro`: fewer than three song positions is a warning (the intro then waits for Esc).
Warnings check_mod(std::span<const std::uint8_t> bytes, const std::string& file, bool intro);

// The 64,800-byte Autodesk Animator PIC layout: header 0x9119, 320x200, 8 bits, uncompressed, 64,000
// pixel bytes; a palette of 6-bit values.
void check_intro_picture(std::span<const std::uint8_t> bytes, const std::string& file);

}  // namespace vx::tool
