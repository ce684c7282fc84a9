// The menu table as the character reader uses it: the rows of a page, which of them open something,
// the menu header, and the names the reader gives to what it writes (save mode's numbered files, the
// attached program's file and command line).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "data/issue_tables.h"

namespace vx::character_reader {

inline constexpr std::size_t menu_pages = data::menu_pages;
inline constexpr std::size_t rows_per_page = data::rows_per_page;

// The record of `row` (0..35) on `page` (0..5): save mode's entry number too.
constexpr std::size_t entry_number(std::size_t page, std::size_t row) { return page * rows_per_page + row; }

// Article, Picture and Attachment rows open something; every other kind is inert.
bool opens_something(const data::MenuEntry& entry);

// The row's 31 title characters in UTF-8, blanks kept.
std::string title_utf8(const data::MenuEntry& entry);
// The title without its trailing blanks.
std::string trimmed_title_utf8(const data::MenuEntry& entry);

// The menu header as the reader draws it: "VORTAMELLIX #44                     page 1/6" with the
// page digit of `page` (0..5).
std::string menu_header(std::size_t page);

// The file save mode writes the entry to: "VX44TEXT.nnn" for an Article, "VX44Gnnn.PCX" for a
// Picture, nnn the entry number with leading zeros; none for every other kind.
std::optional<std::string> save_file_name(const data::MenuEntry& entry, std::size_t number);

// The attached program as the reader writes and runs it: the first 12 title characters are its file
// name (the blanks that pad a shorter name dropped), all 31 its command line.
std::string attachment_file_name(const data::MenuEntry& entry);
std::array<std::uint8_t, 33> attachment_command_tail(const data::MenuEntry& entry);

}  // namespace vx::character_reader
