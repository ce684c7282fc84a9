// The issue file RO#44.EXE: the reader program (an executable image), the issue's data block right
// after the image, and the archive as the file's last bytes.
//
// Data block (all numbers little-endian):
//   offset  size  field
//        0     8  magic "VXISSUE" 0x1A
//        8     4  version, 1
//       12     4  payload length in bytes, 10,987
//       16     4  CRC-32 (the zlib/PNG polynomial) of the payload
//       20     -  payload: menu_table (216 records of 42 bytes), blob_table (six signed 32-bit values),
//                 credits_box (20 lines of 61 bytes), music_menu_box (11 lines of 61 bytes)
// The archive begins where the data block ends; its length, minus blob_table[0], reaches exactly to the
// end of the file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "archive/byte_source.h"
#include "archive/executable_image.h"
#include "data/issue_tables.h"

namespace vx::archive {

inline constexpr std::array<std::uint8_t, 8> data_block_magic{'V', 'X', 'I', 'S', 'S', 'U', 'E', 0x1A};
inline constexpr std::uint32_t data_block_version = 1;
inline constexpr std::size_t data_block_header_bytes = 20;
inline constexpr std::size_t data_block_payload_bytes =
    data::menu_entries * data::menu_entry_bytes + 6 * 4 +
    (data::credits_lines + data::music_menu_lines) * data::box_line_bytes;  // 10,987

// The data block's bytes, header and payload.
std::vector<std::uint8_t> encode_data_block(const data::IssueTables& tables);
// The tables of a data block that begins at the start of `block` (bytes after it are ignored). Throws
// vx::FatalError naming `file_name` and what is wrong when the block is damaged.
data::IssueTables decode_data_block(std::span<const std::uint8_t> block, const std::string& file_name);

// CRC-32 of the data block's payload.
std::uint32_t crc32_of(std::span<const std::uint8_t> bytes);

// The 42-byte MenuEntry record, fields in their byte order.
std::array<std::uint8_t, data::menu_entry_bytes> encode_menu_entry(const data::MenuEntry& entry);
data::MenuEntry decode_menu_entry(std::span<const std::uint8_t, data::menu_entry_bytes> record);

struct IssueLayout {
    ExecutableImage image;
    std::optional<data::IssueTables> tables;  // when a data block follows the image
    std::uint64_t archive_start = 0;          // byte of the file where the archive begins
    std::uint64_t archive_length = 0;         // up to the end of the file
};

// Finds the image, the data block (if its magic stands at the image's end) and the archive. Without a
// data block the archive is everything after the image. Throws vx::FatalError naming the file when
// the image's headers or a data block are damaged, or the block's archive length does not match.
IssueLayout read_issue_layout(const ByteSource& file);

// The tables of an issue file (the reader's own executable, or RO#44.EXE). Reads only the headers and
// the block. Throws vx::FatalError naming `path` when there is no data block or it is damaged.
data::IssueTables read_issue_tables(const std::filesystem::path& path);

}  // namespace vx::archive
