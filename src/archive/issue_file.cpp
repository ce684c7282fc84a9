/*
 * Converts the issue's tables to and from a checksummed data block, and finds that block and the
 * archive inside an issue file. Reading goes from the end of the program image to the magic, then
 * the header, the checksum, the tables, and last the archive length held in those tables, which is
 * compared with the bytes left in the file. Each step relies on the checks before it. The encoder
 * and the decoder must keep the same field order and sizes, since the payload carries no field
 * names or offsets.
 */
#include "archive/issue_file.h"

#include <algorithm>
#include <string>

#include <zlib.h>

#include "archive/little_endian.h"
#include "common/fatal_error.h"

namespace vx::archive {

// The inner call, with Z_NULL, returns zlib's starting value, and the outer one runs it over the
// bytes. Encoder and decoder both use this function, so their checksums agree.
std::uint32_t crc32_of(std::span<const std::uint8_t> bytes) {
    // zlib's CRC-32, the one PNG and gzip use.
    return static_cast<std::uint32_t>(
        ::crc32(::crc32(0L, Z_NULL, 0), bytes.data(), static_cast<uInt>(bytes.size())));
}

namespace {

void append_box(std::vector<std::uint8_t>& out, std::span<const data::BoxLine> lines) {
    for (const auto& line : lines) out.insert(out.end(), line.begin(), line.end());
}

// Box lines of 61 bytes: 60 characters and the NUL that ends them for draw_text.
template <std::size_t N>
std::array<data::BoxLine, N> decode_box(std::span<const std::uint8_t> bytes, const std::string& file_name,
                                        const char* box_name) {
    // The caller must supply at least N * 61 bytes, as the copy below does not check; bytes after
    // them are ignored.
    std::array<data::BoxLine, N> lines{};
    for (std::size_t i = 0; i < N; ++i) {
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(i * data::box_line_bytes), data::box_line_bytes,
                    lines[i].begin());
        // Only the 61st byte is tested. An earlier NUL is accepted and merely makes the line
        // shorter.
        if (lines[i].back() != 0) {
            throw FatalError(file_name + ": data block damaged: line " + std::to_string(i) + " of the " + box_name +
                             " is not ended by a NUL");
        }
    }
    return lines;
}

}  // namespace

// The pieces add up to 32 + 1 + 1 + 4 + 4 = 42 bytes, exactly the record. The final copy has no
// bounds check, so a wider field needs a larger menu_entry_bytes and new offsets in
// decode_menu_entry.
std::array<std::uint8_t, data::menu_entry_bytes> encode_menu_entry(const data::MenuEntry& entry) {
    std::vector<std::uint8_t> out(entry.title.begin(), entry.title.end());  // 31 characters and the terminator
    out.push_back(entry.marker);
    out.push_back(entry.kind);
    append_le32(out, entry.offset);
    append_le32(out, entry.packed_size);
    std::array<std::uint8_t, data::menu_entry_bytes> record{};
    std::copy(out.begin(), out.end(), record.begin());
    return record;
}

data::MenuEntry decode_menu_entry(std::span<const std::uint8_t, data::menu_entry_bytes> record) {
    data::MenuEntry entry;
    std::copy_n(record.begin(), data::title_length + 1, entry.title.begin());
    // Fixed offsets that follow from the encoder's order: the title takes bytes 0 to 31, then
    // marker, kind and two 32-bit fields. The title's terminator is not tested here;
    // decode_data_block does that.
    entry.marker = record[32];
    entry.kind = record[33];
    entry.offset = read_le32(record, 34);
    entry.packed_size = read_le32(record, 38);
    return entry;
}

std::vector<std::uint8_t> encode_data_block(const data::IssueTables& tables) {
    // The payload is built first because the header in front of it holds its length and CRC.
    std::vector<std::uint8_t> payload;
    payload.reserve(data_block_payload_bytes);
    for (const auto& entry : tables.menu_table) {
        const auto record = encode_menu_entry(entry);
        payload.insert(payload.end(), record.begin(), record.end());
    }
    // Negative values keep their bit pattern through the unsigned cast, and decode_data_block
    // casts them back: -5000 is stored as 0xFFFFEC78.
    for (const std::int32_t value : tables.blob_table) append_le32(payload, static_cast<std::uint32_t>(value));
    append_box(payload, tables.credits_box);
    append_box(payload, tables.music_menu_box);

    std::vector<std::uint8_t> block(data_block_magic.begin(), data_block_magic.end());
    append_le32(block, data_block_version);
    append_le32(block, static_cast<std::uint32_t>(payload.size()));
    append_le32(block, crc32_of(payload));
    block.insert(block.end(), payload.begin(), payload.end());
    return block;
}

data::IssueTables decode_data_block(std::span<const std::uint8_t> block, const std::string& file_name) {
    const std::string damaged = file_name + ": data block damaged: ";
    // The size test must come first: it keeps the magic comparison and the header reads below
    // inside the block. A block shorter than 20 bytes is reported as having no magic.
    if (block.size() < data_block_header_bytes ||
        !std::equal(data_block_magic.begin(), data_block_magic.end(), block.begin())) {
        throw FatalError(damaged + "no magic");
    }
    const std::uint32_t version = read_le32(block, 8);
    if (version != data_block_version) {
        throw FatalError(damaged + "unknown version " + std::to_string(version));
    }
    const std::uint32_t payload_length = read_le32(block, 12);
    // The length is fixed for this version: 216 * 42 + 6 * 4 + 31 * 61 = 9072 + 24 + 1891 =
    // 10,987. Any other value is refused before it is used to cut out the payload.
    if (payload_length != data_block_payload_bytes) {
        throw FatalError(damaged + "payload of " + std::to_string(payload_length) + " bytes, expected " +
                         std::to_string(data_block_payload_bytes));
    }
    // Cannot wrap below zero, since the block is known to hold at least the 20 header bytes.
    if (block.size() - data_block_header_bytes < payload_length) {
        throw FatalError(damaged + "truncated");
    }
    const auto payload = block.subspan(data_block_header_bytes, payload_length);
    if (crc32_of(payload) != read_le32(block, 16)) throw FatalError(damaged + "checksum mismatch");

    data::IssueTables tables;
    std::size_t at = 0;
    for (std::size_t i = 0; i < data::menu_entries; ++i, at += data::menu_entry_bytes) {
        tables.menu_table[i] = decode_menu_entry(payload.subspan(at).first<data::menu_entry_bytes>());
        // A matching checksum shows only that the bytes are those the encoder was given, so the
        // terminator is still tested.
        if (tables.menu_table[i].title[data::title_length] != 0) {
            throw FatalError(damaged + "the title of menu entry " + std::to_string(i) + " is not ended by a 0");
        }
    }
    // `at` is now 9072, just after the menu records; the six values take it to 9096, where the
    // credits box begins.
    for (auto& value : tables.blob_table) {
        value = static_cast<std::int32_t>(read_le32(payload, at));
        at += 4;
    }
    tables.credits_box = decode_box<data::credits_lines>(payload.subspan(at), file_name, "credits box");
    at += data::credits_lines * data::box_line_bytes;
    tables.music_menu_box = decode_box<data::music_menu_lines>(payload.subspan(at), file_name, "music-menu box");
    return tables;
}

IssueLayout read_issue_layout(const ByteSource& file) {
    IssueLayout layout;
    layout.image = find_image_end(file);
    const std::uint64_t after_image = file.size() - layout.image.end;
    // The magic is read only when eight bytes are there. Fewer bytes after the image count as an
    // archive without a data block, not as damage.
    const bool has_magic =
        after_image >= data_block_magic.size() &&
        [&] {
            const auto magic = file.read(layout.image.end, data_block_magic.size(), "data block magic");
            return std::equal(magic.begin(), magic.end(), data_block_magic.begin(), data_block_magic.end());
        }();
    if (!has_magic) {
        layout.archive_start = layout.image.end;
        layout.archive_length = after_image;
        return layout;
    }
    const std::size_t block_bytes = data_block_header_bytes + data_block_payload_bytes;
    // Once the magic is found the block must be complete; there is no falling back to the layout
    // without tables.
    if (after_image < block_bytes) throw FatalError(file.name() + ": data block damaged: truncated");
    layout.tables = decode_data_block(file.read(layout.image.end, block_bytes, "data block"), file.name());

    // Widened to 64 bits so that even the smallest 32-bit value can be negated without overflow.
    const std::int64_t negated_length = layout.tables->blob_table[data::blob_archive_length];
    const std::uint64_t after_block = after_image - block_bytes;
    // The table stores the length negated: with 5000 bytes after the block the entry must be
    // -5000. Zero is refused as well, so a file with a data block cannot have an empty archive.
    if (negated_length >= 0 || static_cast<std::uint64_t>(-negated_length) != after_block) {
        throw FatalError(file.name() + ": data block gives an archive of " + std::to_string(-negated_length) +
                         " bytes, but " + std::to_string(after_block) + " bytes follow the data block");
    }
    layout.archive_start = layout.image.end + block_bytes;
    layout.archive_length = after_block;
    return layout;
}

data::IssueTables read_issue_tables(const std::filesystem::path& path) {
    const FileBytes file(path);
    IssueLayout layout = read_issue_layout(file);
    // read_issue_layout accepts a file without a data block, but a caller that needs the tables
    // cannot go on without one.
    if (!layout.tables) {
        throw FatalError(file.name() + ": no issue data block after the program image (at byte " +
                         std::to_string(layout.image.end) + ")");
    }
    return *layout.tables;
}

}  // namespace vx::archive
