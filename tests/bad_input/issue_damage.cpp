/*
 * Damages an issue file on disk, down to a single byte or a single blob. The byte and blob edits
 * load the whole file, change it in memory and write it back. Blob edits find the archive from the
 * length kept in the tables and add the blob's offset to it, so the tables passed in must match
 * the file as it stands. Breaking off a blob changes the caller's tables along with the file,
 * which keeps them usable for the next call.
 */
#include "issue_damage.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "archive/issue_file.h"

namespace vx::test {

namespace {

// The offset counts from the first byte of the archive, not of the file. An index outside its
// table throws std::out_of_range.
std::uint32_t offset_of(const data::IssueTables& tables, BlobRef blob) {
    return blob.menu_row ? tables.menu_table.at(blob.index).offset
                         : static_cast<std::uint32_t>(tables.blob_table.at(blob.index));
}

// The blob's stream runs to the next blob's start, or to the end of the archive.
std::uint32_t length_of(const data::IssueTables& tables, std::uint32_t offset, std::uint64_t archive_length) {
    std::uint64_t end = archive_length;
    auto consider = [&](std::uint64_t start) {
        // Strictly greater, so that the blob's own entry, or another entry with the same start,
        // does not cut the length to zero. With starts 0, 100 and 250 in an archive of 400 bytes,
        // the blob at 100 is 150 bytes long, and so is the one at 250.
        if (start > offset) end = std::min(end, start);
    };
    for (const data::MenuEntry& entry : tables.menu_table) {
        if (entry.kind != data::kind_inert) consider(entry.offset);
    }
    for (std::size_t b = data::blob_title_picture; b <= data::blob_intro_picture; ++b) {
        consider(static_cast<std::uint32_t>(tables.blob_table[b]));
    }
    return static_cast<std::uint32_t>(end - offset);
}

}  // namespace

Bytes read_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot open");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const std::filesystem::path& file, const Bytes& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error(file.string() + ": cannot write");
}

IssueParts issue_parts(const std::filesystem::path& file, const data::IssueTables& tables) {
    IssueParts parts;
    parts.size = std::filesystem::file_size(file);
    // The table holds the archive length negated: in a file of 5000 bytes an entry of -1000 puts
    // the archive at 4000. The data block lies directly before it.
    parts.archive = parts.size - static_cast<std::uint64_t>(-static_cast<std::int64_t>(tables.blob_table[data::blob_archive_length]));
    parts.data_block = parts.archive - archive::data_block_header_bytes - archive::data_block_payload_bytes;
    return parts;
}

void truncate_file(const std::filesystem::path& file, std::uint64_t size) { std::filesystem::resize_file(file, size); }

void flip_byte(const std::filesystem::path& file, std::uint64_t offset) {
    Bytes bytes = read_bytes(file);
    // An offset at or past the end throws here, before the file is opened for writing. Flipping
    // the same byte twice restores it.
    bytes.at(offset) ^= 0xFF;
    write_bytes(file, bytes);
}

std::uint32_t break_off_blob(const std::filesystem::path& file, data::IssueTables& tables, BlobRef blob, double keep) {
    const IssueParts parts = issue_parts(file, tables);
    const Bytes bytes = read_bytes(file);
    Bytes archive(bytes.begin() + static_cast<std::ptrdiff_t>(parts.archive), bytes.end());
    const std::uint32_t offset = offset_of(tables, blob);
    const std::uint32_t length = length_of(tables, offset, archive.size());
    // The fraction is rounded down: a stream of 101 bytes with a keep of 0.5 leaves 50.
    const auto kept = static_cast<std::size_t>(static_cast<double>(length) * keep);

    // The copy starts where the archive ended until now. The whole stream stays in its old place,
    // so the offsets of the other blobs remain valid.
    const auto new_offset = static_cast<std::uint32_t>(archive.size());
    archive.insert(archive.end(), archive.begin() + offset, archive.begin() + offset + static_cast<std::ptrdiff_t>(kept));
    if (blob.menu_row) {
        tables.menu_table.at(blob.index).offset = new_offset;
    } else {
        tables.blob_table.at(blob.index) = static_cast<std::int32_t>(new_offset);
    }
    // Both table changes must come before encode_data_block, or the block written to the file
    // would still hold the old offset or length.
    tables.blob_table[data::blob_archive_length] = -static_cast<std::int32_t>(archive.size());

    Bytes out(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(parts.data_block));
    const Bytes block = archive::encode_data_block(tables);
    out.insert(out.end(), block.begin(), block.end());
    out.insert(out.end(), archive.begin(), archive.end());
    write_bytes(file, out);
    return new_offset;
}

std::uint32_t damage_blob_header(const std::filesystem::path& file, const data::IssueTables& tables, BlobRef blob) {
    const std::uint32_t offset = offset_of(tables, blob);
    Bytes bytes = read_bytes(file);
    bytes.at(issue_parts(file, tables).archive + offset) = 7;
    write_bytes(file, bytes);
    return offset;
}

}  // namespace vx::test
