// The menu's rows: where a row's record is, which rows open something, and the page digit of the
// menu header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "data/issue_tables.h"

namespace vx::rules {

// The record of `row` (0..35) on menu page `page` (0..5): page x 36 + row, also the number save mode
// gives the entry's file.
constexpr std::size_t entry_number(std::size_t page, std::size_t row) { return page * data::rows_per_page + row; }

// Article, Picture and Attachment rows open something; every other kind, unknown ones among them, is
// inert (a heading, an underline, a blank row).
constexpr bool opens_something(std::uint8_t kind) {
    return kind == data::kind_article || kind == data::kind_picture || kind == data::kind_attachment;
}
constexpr bool opens_something(const data::MenuEntry& entry) { return opens_something(entry.kind); }

// An inert row that only underlines the heading above it: its title is a line of '=', '-', '═' or
// '─' (a screen reader would read it out character by character).
bool is_underline(const data::MenuEntry& entry);

// What a row that opens something holds, as people name it: "article", "picture", "attached program";
// empty for an inert row.
std::string_view kind_name(std::uint8_t kind);

// The menu header's text, "VORTAMELLIX #44                     page 1/6", 44 characters, and the
// place of its page digit.
inline constexpr std::string_view menu_header_text = "VORTAMELLIX #44                     page 1/6";
inline constexpr std::size_t page_digit_index = 41;

// Writes the digit of menu page `page` (0..5) into a header that holds menu_header_text.
void write_page_digit(std::span<std::uint8_t> header, std::size_t page);
// The header of menu page `page` (0..5): "VORTAMELLIX #44                     page 1/6" for page 0.
std::string menu_header(std::size_t page);

}  // namespace vx::rules
