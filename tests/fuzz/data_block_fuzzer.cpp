// The issue file's data block and layout over any bytes. decode_data_block and read_issue_layout
// either succeed or throw FatalError, never anything else, and what succeeds is consistent:
//   - a decoded block encodes back to exactly its bytes;
//   - the layout's image, data block and archive follow one another and reach the file's end, and
//     blob_table[0] is minus the archive's length.
// Input: byte 0 bit 0 asks for the data block's CRC to be made right before decoding (so the fuzzer
// gets past the checksum), the rest is the bytes: a data block for decode_data_block, and a whole
// issue file for read_issue_layout.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "archive/byte_source.h"
#include "archive/executable_image.h"
#include "archive/issue_file.h"
#include "archive/little_endian.h"
#include "common/fatal_error.h"

namespace {

using namespace vx::archive;

constexpr std::size_t block_bytes = data_block_header_bytes + data_block_payload_bytes;

// Writes the CRC of the payload of the block at `at` into its header, when the block is all there.
void fix_crc(std::vector<std::uint8_t>& bytes, std::uint64_t at) {
    if (at > bytes.size() || bytes.size() - at < block_bytes) return;
    const std::span<const std::uint8_t> payload(bytes.data() + at + data_block_header_bytes, data_block_payload_bytes);
    const std::uint32_t crc = crc32_of(payload);
    for (int i = 0; i < 4; ++i) bytes[at + 16 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
}

void check_block(const std::vector<std::uint8_t>& bytes) {
    try {
        const vx::data::IssueTables tables = decode_data_block(bytes, "RO#44.EXE");
        const std::vector<std::uint8_t> again = encode_data_block(tables);
        if (again.size() != block_bytes || bytes.size() < block_bytes ||
            !std::equal(again.begin(), again.end(), bytes.begin())) {
            std::abort();
        }
    } catch (const vx::FatalError&) {
    }
}

void check_layout(const std::vector<std::uint8_t>& bytes) {
    const MemoryBytes file("RO#44.EXE", bytes);
    try {
        const IssueLayout layout = read_issue_layout(file);
        if (layout.image.end > bytes.size() || layout.archive_start < layout.image.end) std::abort();
        if (layout.archive_start + layout.archive_length != bytes.size()) std::abort();
        if (layout.tables) {
            if (layout.archive_start != layout.image.end + block_bytes) std::abort();
            if (-static_cast<std::int64_t>(layout.tables->blob_table[0]) !=
                static_cast<std::int64_t>(layout.archive_length)) {
                std::abort();
            }
        } else if (layout.archive_start != layout.image.end) {
            std::abort();
        }
    } catch (const vx::FatalError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool make_crc_right = (data[0] & 1) != 0;
    std::vector<std::uint8_t> bytes(data + 1, data + size);

    std::vector<std::uint8_t> block = bytes;
    if (make_crc_right) fix_crc(block, 0);
    check_block(block);

    if (make_crc_right) {
        try {
            fix_crc(bytes, find_image_end(MemoryBytes("RO#44.EXE", bytes)).end);
        } catch (const vx::FatalError&) {
        }
    }
    check_layout(bytes);
    return 0;
}
