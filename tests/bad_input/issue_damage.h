// Damage done to a written fixture issue: cut short, bytes changed, a blob's stream broken off.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "data/issue_tables.h"

namespace vx::test {

using Bytes = std::vector<std::uint8_t>;

Bytes read_bytes(const std::filesystem::path& file);
void write_bytes(const std::filesystem::path& file, const Bytes& bytes);

// Where the parts of an issue file begin, from the tables it was written with.
struct IssueParts {
    std::uint64_t data_block = 0;  // first byte of the data block (the program image ends there)
    std::uint64_t archive = 0;     // first byte of the archive
    std::uint64_t size = 0;
};
IssueParts issue_parts(const std::filesystem::path& file, const data::IssueTables& tables);

void truncate_file(const std::filesystem::path& file, std::uint64_t size);
// XORs the byte at `offset` with 0xFF.
void flip_byte(const std::filesystem::path& file, std::uint64_t offset);

// Which table entry names a blob: a fixed blob (data::blob_title_picture ..) or a menu row.
struct BlobRef {
    bool menu_row = false;
    std::size_t index = 0;  // blob_table index or menu_table index
};
inline BlobRef fixed_blob(std::size_t blob_index) { return {false, blob_index}; }
inline BlobRef menu_blob(int page, int row) {
    return {true, static_cast<std::size_t>(page) * data::rows_per_page + static_cast<std::size_t>(row)};
}

// Appends the first `keep` bytes of the blob's stream as a new last blob of the archive and points the
// blob's table entry at it (the data block written again, with its checksum): the stream then breaks
// off at the end of the file after it has delivered part of its output. Returns the new ArchiveOffset.
// `keep` is a fraction of the stream's length.
std::uint32_t break_off_blob(const std::filesystem::path& file, data::IssueTables& tables, BlobRef blob,
                             double keep = 0.5);

// Writes a byte at the first byte of the blob's stream (its literal-mode byte): 7 is no valid mode.
// Returns the blob's ArchiveOffset.
std::uint32_t damage_blob_header(const std::filesystem::path& file, const data::IssueTables& tables, BlobRef blob);

}  // namespace vx::test
