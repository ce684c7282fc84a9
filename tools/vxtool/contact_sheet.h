// A contact sheet: pictures as tiles of a fixed size in rows, each labelled beneath in the reader's
// font, written as one PNG file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "host/png/png_file.h"

namespace vx::tool {

struct SheetTile {
    platform::PngPicture picture;  // any size; scaled to the tile
    std::string label;             // code-page bytes, as the font draws them
};

inline constexpr int sheet_tile_width = 320;
inline constexpr int sheet_tile_height = 240;
inline constexpr int sheet_columns = 4;

// The tiles left to right, top to bottom, under a heading line. Throws std::runtime_error naming the
// file when it cannot be written.
void write_contact_sheet(const std::filesystem::path& png, const std::string& heading,
                         const std::vector<SheetTile>& tiles);

}  // namespace vx::tool
