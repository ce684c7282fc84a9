// The issue's tables, as the reader holds them: the menu table (six pages of 36 MenuEntry records),
// blob_table, the credits box and the music-menu box. They travel in the issue's data block inside
// RO#44.EXE (archive/issue_file.h reads and writes that block).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vx::data {

// MenuEntry kinds; any other value is treated as inert.
inline constexpr std::uint8_t kind_inert = 0;
inline constexpr std::uint8_t kind_article = 1;
inline constexpr std::uint8_t kind_picture = 2;
inline constexpr std::uint8_t kind_attachment = 3;

inline constexpr std::size_t title_length = 31;
inline constexpr std::size_t menu_entry_bytes = 42;
inline constexpr std::size_t menu_pages = 6;
inline constexpr std::size_t rows_per_page = 36;
inline constexpr std::size_t rows_per_column = 18;
inline constexpr std::size_t menu_entries = menu_pages * rows_per_page;  // 216
inline constexpr std::size_t box_line_bytes = 61;                        // 60 characters and a NUL
inline constexpr std::size_t credits_lines = 20;
inline constexpr std::size_t music_menu_lines = 11;

// The 42-byte record: title (31 code-page-437 characters padded with blanks) and its terminating 0
// kept together so that draw_text can take `title.data()`; marker 0xFE; kind; offset and packed_size.
struct MenuEntry {
    std::array<std::uint8_t, title_length + 1> title{};  // [31] is the terminator, always 0
    std::uint8_t marker = 0xFE;
    std::uint8_t kind = kind_inert;
    std::uint32_t offset = 0;       // ArchiveOffset of the row's blob
    std::uint32_t packed_size = 0;  // compressed length; read by nothing in the reader
};

using BoxLine = std::array<std::uint8_t, box_line_bytes>;

// blob_table entries.
inline constexpr std::size_t blob_archive_length = 0;  // minus the archive's length
inline constexpr std::size_t blob_title_picture = 1;
inline constexpr std::size_t blob_intro_module = 2;
inline constexpr std::size_t blob_module_1 = 3;
inline constexpr std::size_t blob_module_2 = 4;
inline constexpr std::size_t blob_intro_picture = 5;

struct IssueTables {
    std::array<MenuEntry, menu_entries> menu_table{};
    std::array<std::int32_t, 6> blob_table{};
    std::array<BoxLine, credits_lines> credits_box{};
    std::array<BoxLine, music_menu_lines> music_menu_box{};
};

}  // namespace vx::data
