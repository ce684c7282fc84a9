// An executable without a data block that ends with an archive: a DOS MZ program whose header says
// where its image ends. list and extract split the archive by decoding and guess each blob's kind.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "codec/implode.h"
#include "support/fixture_content.h"
#include "vxtool/source_fixture.h"

namespace vx::test {
namespace {

// Puts together an MZ program with three compressed blobs behind its image and has vxtool find
// them again without any tables. The offsets noted while the file grows, counted from the end of
// the image, are what list must print and what extract must use in its file names. The extracted
// blobs are then compared byte for byte with the originals.
TEST(ListWithoutTables, AnMzProgramWithAnAppendedArchiveIsSplitStreamByStream) {
    const Bytes picture = make_pcx(
        16, 4, [](int x, int) { return static_cast<std::uint8_t>(x); }, [](int i) { return static_cast<std::uint32_t>(i); });
    const Bytes module = make_module(2);
    // The bytes are in the DOS code page: 0x93 stands for ő and 0xA0 for á, lines end in CR LF,
    // and 0x1A marks the end of the text.
    const Bytes text = bytes_of("Els\x93 sor\r\nM\xa0sodik\r\n\x1a");
    // The MZ image: 2 pages, 300 bytes used in the last one, so it ends at byte 812.
    Bytes file(812, 0x90);
    file[0] = 'M';
    file[1] = 'Z';
    // MZ header words have their low byte first: 300 is 0x012C, stored as 0x2C, 0x01. One full
    // page of 512 bytes and these 300 make 812.
    file[2] = 300 & 0xFF;
    file[3] = 300 >> 8;
    file[4] = 2;
    file[5] = 0;
    std::vector<std::size_t> offsets;
    for (const Bytes* blob : {&picture, &module, &text}) {
        // Taken before the blob is appended, so the first offset is 0.
        offsets.push_back(file.size() - 812);
        const Bytes packed = codec::implode(*blob, {blob == &text ? codec::LiteralMode::coded : codec::LiteralMode::plain,
                                                    codec::DictionarySize::size_2048});
        file.insert(file.end(), packed.begin(), packed.end());
    }
    const auto folder = std::filesystem::path(VX_ISSUE_TEST_TMP) / "mz";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto program = folder / "OLD.EXE";
    {
        // The block closes the stream, so the bytes are on disk before the tool reads them.
        std::ofstream out(program, std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    }

    const ToolRun list = run_vxtool({"list", program.string()});
    ASSERT_EQ(list.exit_code, 0) << list.standard_error;
    std::istringstream lines(list.standard_output);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    // Two heading rows come before the three blobs, hence rows[2 + i] below.
    ASSERT_EQ(rows.size(), 5u) << list.standard_output;
    EXPECT_NE(rows[0].find("MZ image of 812 bytes, no data block"), std::string::npos) << rows[0];
    EXPECT_NE(rows[0].find("3 blobs"), std::string::npos);
    // The digits are the literal mode, 1 for coded, and the dictionary size, 5 for 2048 bytes.
    // They differ only for the text, the one blob packed with coded literals.
    const char* kinds[] = {"0 5   pcx", "0 5   mod", "1 5   text"};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(rows[2 + i]);
        std::ostringstream offset;
        // The width holds for the next output only and pads on the left: offset 0 becomes nine
        // blanks and a 0. Searching backwards from position 0 tests for a prefix.
        offset.width(10);
        offset << offsets[i];
        EXPECT_EQ(rows[2 + i].rfind(offset.str() + " ", 0), 0u);
        EXPECT_NE(rows[2 + i].find(kinds[i]), std::string::npos);
    }

    const auto out = folder / "extracted";
    ASSERT_EQ(run_vxtool({"extract", program.string(), out.string()}).exit_code, 0);
    EXPECT_EQ(read_file(out / ("blob-" + std::to_string(offsets[0]) + ".pcx")), picture);
    EXPECT_EQ(read_file(out / ("blob-" + std::to_string(offsets[1]) + ".mod")), module);
    EXPECT_EQ(read_file(out / ("blob-" + std::to_string(offsets[2]) + ".cp437.txt")), text);
    // The second copy of the text is UTF-8, with plain LF line ends and without the 0x1A.
    EXPECT_EQ(read_file(out / ("blob-" + std::to_string(offsets[2]) + ".txt")), bytes_of("Első sor\nMásodik\n"));
    EXPECT_TRUE(std::filesystem::exists(out / ("blob-" + std::to_string(offsets[0]) + ".png")));
}

TEST(ListWithoutTables, AFileThatIsNoExecutableIsAnError) {
    const auto folder = std::filesystem::path(VX_ISSUE_TEST_TMP) / "not-executable";
    std::filesystem::create_directories(folder);
    const auto path = folder / "notes.txt";
    std::ofstream(path) << "hello\n";
    const ToolRun list = run_vxtool({"list", path.string()});
    EXPECT_EQ(list.exit_code, 1);
    EXPECT_NE(list.standard_error.find("notes.txt: not an executable (neither ELF nor MZ)"), std::string::npos)
        << list.standard_error;
}

}  // namespace
}  // namespace vx::test
