// The bytes that mark the reader program: the reader carries them (src/main.cpp), and vxtool pack
// refuses to build an issue on any executable without them. vxtool joins the two halves at run time
// only, so that its own file does not carry the marker and cannot pass for a reader.
#pragma once

#include <array>
#include <string_view>

namespace vx::archive {

inline constexpr std::string_view reader_marker_first_half = "VORTAMELLIX44:";
inline constexpr std::string_view reader_marker_second_half = "reader-program";

// The marker as one array of characters, for the reader program to carry (no terminating NUL).
inline constexpr auto reader_marker = [] {
    std::array<char, reader_marker_first_half.size() + reader_marker_second_half.size()> joined{};
    auto next = joined.begin();
    for (const char c : reader_marker_first_half) *next++ = c;
    for (const char c : reader_marker_second_half) *next++ = c;
    return joined;
}();

}  // namespace vx::archive
