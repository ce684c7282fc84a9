/*
 * Checks the issue data block from both sides: its exact bytes as encode_data_block writes them,
 * and how the tables and the layout are read back from a file made of program image, block and
 * archive. sample_tables supplies recognisable contents and issue_file joins the three parts. The
 * damaged files all start from one good file, each with a single change, so each reaches a
 * different check of the reader.
 */
#include "archive/issue_file.h"

#include <gtest/gtest.h>

#include "archive/elf_fixture.h"
#include "common/fatal_error.h"
#include "support/scratch_folder.h"

namespace vx::archive {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Offset and packed size differ from entry to entry, so a record read from the wrong place shows
// up. Titles and box lines are filled completely and then closed with a 0 in their last byte,
// because the reader refuses them otherwise. The archive length is stored negated as the first
// blob_table value.
data::IssueTables sample_tables(std::int32_t archive_length) {
    data::IssueTables tables;
    for (std::size_t i = 0; i < data::menu_entries; ++i) {
        auto& entry = tables.menu_table[i];
        entry.title.fill(static_cast<std::uint8_t>('A' + i % 26));
        entry.title[data::title_length] = 0;
        entry.kind = static_cast<std::uint8_t>(i % 4);
        entry.offset = static_cast<std::uint32_t>(i * 1000);
        entry.packed_size = static_cast<std::uint32_t>(0x01020304 + i);
    }
    tables.blob_table = {-archive_length, 987415, 1226316, 1264549, 1301741, 1381880};
    for (auto& line : tables.credits_box) { line.fill('c'); line.back() = 0; }
    for (auto& line : tables.music_menu_box) { line.fill('m'); line.back() = 0; }
    return tables;
}

// The block must be at least as long as its header.
Bytes payload_of(const Bytes& block) { return {block.begin() + data_block_header_bytes, block.end()}; }

TEST(DataBlock, HoldsTheTablesInTheirByteLayoutBehindMagicVersionLengthAndChecksum) {
    const Bytes block = encode_data_block(sample_tables(1388861));
    // An assertion that stops the test, since the fixed positions below would otherwise be read
    // outside the block.
    ASSERT_EQ(block.size(), 20u + 10987u);
    EXPECT_EQ(Bytes(block.begin(), block.begin() + 8), (Bytes{'V', 'X', 'I', 'S', 'S', 'U', 'E', 0x1A}));
    EXPECT_EQ(Bytes(block.begin() + 8, block.begin() + 16), (Bytes{1, 0, 0, 0, 0xEB, 0x2A, 0, 0}));  // 1; 10,987
    const Bytes payload = payload_of(block);
    // The checksum covers the payload alone and is stored with its lowest byte first; the header's
    // own fields are not part of it.
    const std::uint32_t crc = crc32_of(payload);
    EXPECT_EQ(Bytes(block.begin() + 16, block.begin() + 20),
              (Bytes{static_cast<std::uint8_t>(crc), static_cast<std::uint8_t>(crc >> 8),
                     static_cast<std::uint8_t>(crc >> 16), static_cast<std::uint8_t>(crc >> 24)}));

    // Row 3 of page 1 is record 39, at byte 1 x 1,512 + 3 x 42 of the menu table.
    const std::size_t record = 1512 + 3 * 42;
    EXPECT_EQ(payload[record], 'A' + 39 % 26);
    EXPECT_EQ(payload[record + 30], 'A' + 39 % 26);
    // The last 11 bytes of the 42-byte record: the title's closing 0 at 31, one byte of 0xFE, the
    // kind at 33, then offset and packed size as little-endian 32-bit values.
    EXPECT_EQ(Bytes(payload.begin() + record + 31, payload.begin() + record + 42),
              (Bytes{0, 0xFE, 39 % 4, 0x58, 0x98, 0, 0, 0x2B, 0x03, 0x02, 0x01}));  // 39,000; 0x0102032B
    // blob_table after the 9,072 bytes of the menu table: -1,388,861 and 987,415.
    EXPECT_EQ(Bytes(payload.begin() + 9072, payload.begin() + 9080), (Bytes{0xC3, 0xCE, 0xEA, 0xFF, 0x17, 0x11, 0x0F, 0x00}));
    // The boxes start after six 4-byte blob_table values, 9,072 + 24 = 9,096. A line takes 61
    // bytes, 60 characters and its 0, and the 1,220 bytes of the credits box are 20 such lines.
    EXPECT_EQ(payload[9096], 'c');
    EXPECT_EQ(payload[9096 + 60], 0);
    EXPECT_EQ(payload[9096 + 1220], 'm');
    EXPECT_EQ(payload.back(), 0);
}

TEST(DataBlock, Crc32IsTheZlibChecksum) {
    const std::string check = "123456789";
    // 0xCBF43926 is the customary check value of CRC-32 for these nine digits.
    EXPECT_EQ(crc32_of({reinterpret_cast<const std::uint8_t*>(check.data()), check.size()}), 0xCBF43926u);
}

// RO#44.EXE made of a synthetic ELF image, a data block and an archive of `archive_length` bytes.
Bytes issue_file(const data::IssueTables& tables, std::size_t archive_length) {
    // The length given here has to agree with the one in the tables, or the reader rejects the
    // file; the damaged-file test relies on that.
    Bytes file = test::make_elf64({});
    const Bytes block = encode_data_block(tables);
    file.insert(file.end(), block.begin(), block.end());
    file.insert(file.end(), archive_length, 0x42);
    return file;
}

TEST(IssueFile, TheTablesAreReadBackFromBehindTheProgramImage) {
    test::ScratchFolder folder("issue-file-read");
    const data::IssueTables tables = sample_tables(300);
    test::write_bytes("RO#44.EXE", issue_file(tables, 300));
    const data::IssueTables read = read_issue_tables("RO#44.EXE");
    // Comparing the encoded forms covers every stored field at once.
    EXPECT_EQ(encode_data_block(read), encode_data_block(tables));
    EXPECT_EQ(read.menu_table[39].offset, 39000u);
    EXPECT_EQ(read.blob_table[0], -300);

    const IssueLayout layout = read_issue_layout(FileBytes("RO#44.EXE"));
    EXPECT_EQ(layout.image.end, test::make_elf64({}).size());
    // With the default image of 704 bytes the archive starts at 704 + 20 + 10,987 = 11,711.
    EXPECT_EQ(layout.archive_start, layout.image.end + 20 + 10987);
    EXPECT_EQ(layout.archive_length, 300u);
}

TEST(IssueFile, AMissingOrDamagedDataBlockIsAnErrorNamingTheFileAndTheFault) {
    const std::size_t image_end = test::make_elf64({}).size();
    const std::size_t payload_at = image_end + data_block_header_bytes;
    // Works on its own copy of the file. Without the new checksum, a changed payload would be
    // reported as a checksum mismatch and the checks for closing zeros would never be reached.
    const auto with_crc = [&](Bytes file) {  // the checksum made right again after a change
        const std::uint32_t crc = crc32_of({file.data() + payload_at, data_block_payload_bytes});
        test::put(file, image_end + 16, crc, 4);
        return file;
    };
    const Bytes good = issue_file(sample_tables(300), 300);
    struct Case {
        const char* name;
        Bytes file;
        std::string message;
    };
    Bytes no_block = test::make_elf64({});
    no_block.insert(no_block.end(), 300, 0x42);
    Bytes version = good;
    // The version's low byte, right after the 8 magic bytes. It lies outside the checksum, so none
    // has to be recomputed.
    version[image_end + 8] = 2;
    Bytes flipped = good;
    // A single changed bit, with the old checksum left in place on purpose.
    flipped[payload_at + 5000] ^= 1;
    // Keeps the whole header but only 100 of the 10,987 payload bytes.
    const Bytes truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(payload_at + 100));
    Bytes longer = good;
    longer.push_back(0);
    Bytes unterminated_title = good;
    // The closing 0 of entry 7's title: 7 records of 42 bytes, then byte 31.
    unterminated_title[payload_at + 42 * 7 + 31] = 'X';
    Bytes unterminated_line = good;
    unterminated_line[payload_at + 9096 + 61 * 3 + 60] = 'X';
    const Case cases[] = {
        {"no data block", no_block,
         "RO#44.EXE: no issue data block after the program image (at byte " + std::to_string(image_end) + ")"},
        {"unknown version", version, "RO#44.EXE: data block damaged: unknown version 2"},
        {"payload changed", flipped, "RO#44.EXE: data block damaged: checksum mismatch"},
        {"file cut inside the block", truncated, "RO#44.EXE: data block damaged: truncated"},
        {"archive length not the file's rest", longer,
         "RO#44.EXE: data block gives an archive of 300 bytes, but 301 bytes follow the data block"},
        {"title without its 0", with_crc(unterminated_title),
         "RO#44.EXE: data block damaged: the title of menu entry 7 is not ended by a 0"},
        {"box line without its NUL", with_crc(unterminated_line),
         "RO#44.EXE: data block damaged: line 3 of the credits box is not ended by a NUL"},
    };
    test::ScratchFolder folder("issue-file-damaged");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::write_bytes("RO#44.EXE", c.file);
        try {
            read_issue_tables("RO#44.EXE");
            ADD_FAILURE() << "accepted";
        } catch (const FatalError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
    // The last damaged file is still there and would throw as well; removing it makes this a test
    // of a missing file.
    std::filesystem::remove("RO#44.EXE");
    EXPECT_THROW(read_issue_tables("RO#44.EXE"), FatalError);
}

}  // namespace
}  // namespace vx::archive
