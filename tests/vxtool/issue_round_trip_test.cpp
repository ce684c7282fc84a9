// pack -> list -> extract on the fixture issue: the tables in the data block, the chained offsets,
// one list line per blob, and every blob extracted byte for byte equal to its source file.
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "archive/issue_file.h"
#include "host/png/png_file.h"
#include "vxtool/source_fixture.h"

namespace vx::test {
namespace {

// Takes exactly title_length characters, blanks included and without the closing NUL, so the
// result compares equal to what padded() builds.
std::string title_of(const data::MenuEntry& entry) {
    return std::string(reinterpret_cast<const char*>(entry.title.data()), data::title_length);
}

// The title must be in code page 437 and no longer than title_length. A longer one would make the
// unsigned subtraction wrap round, and the string constructor would throw.
std::string padded(const std::string& code_page_title) {
    return code_page_title + std::string(data::title_length - code_page_title.size(), ' ');
}

// The issue is packed once and shared by the tests of this suite, which may run in any order or
// alone. They must not change the sources or the packed file; each checks pack_run's exit code
// first, because nothing after it means much without an issue.
class RoundTrip : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        fixture = new SourceFixture("round-trip");
        // The sources must be on disk before pack reads them.
        fixture->write();
        pack_run = run_pack();
    }
    static void TearDownTestSuite() { delete fixture; }
    static ToolRun run_pack() { return fixture->pack(); }

    static SourceFixture* fixture;
    static ToolRun pack_run;
};

// Static members that are not inline need a definition outside the class, or the test does not
// link.
SourceFixture* RoundTrip::fixture = nullptr;
ToolRun RoundTrip::pack_run;

TEST_F(RoundTrip, PackWritesTheReaderThenTheTablesWithChainedOffsets) {
    ASSERT_EQ(pack_run.exit_code, 0) << pack_run.standard_error;
    // The 32x16 pictures are taken, with a warning each.
    EXPECT_NE(pack_run.standard_error.find("sunrise.pcx: 32x16 with 32 bytes a line"), std::string::npos)
        << pack_run.standard_error;
    EXPECT_NE(pack_run.standard_error.find("title.pcx: 32x16"), std::string::npos);

    const Bytes file = read_file(fixture->output());
    // The issue carries the reader without what only a debugger reads: its first bytes up to the
    // section header table's offset are the reader's own.
    const Bytes reader = read_file(reader_program());
    // A 64-bit ELF header is 64 bytes long and keeps the section header table's offset at byte 40,
    // so bytes 0 to 39 are compared. The size check keeps that range inside the reader.
    ASSERT_GT(reader.size(), 64u);
    EXPECT_TRUE(std::equal(reader.begin(), reader.begin() + 40, file.begin()));
    struct stat status {};
    ASSERT_EQ(::stat(fixture->output().c_str(), &status), 0);
    // The issue is itself the program to start, so its owner must be able to execute it.
    EXPECT_NE(status.st_mode & S_IXUSR, 0u);

    const data::IssueTables tables = archive::read_issue_tables(fixture->output());
    const auto& menu = tables.menu_table;
    // The menu is one flat table with 18 rows a column and 36 a page: 0 to 17 are the left column
    // of the first page, 18 starts its right column, 36 the second page, 180 = 5 x 36 the sixth,
    // and 215 is the last row.
    EXPECT_EQ(title_of(menu[0]), padded(" VORTAMELLIX"));
    // This title fills the 31 characters, so there is no padding to add.
    EXPECT_EQ(title_of(menu[1]), std::string(31, '='));
    EXPECT_EQ(title_of(menu[2]), padded("Bek\x94sz\x94nt\x93"));  // ö 0x94, ő 0x93
    EXPECT_EQ(menu[2].kind, data::kind_article);
    EXPECT_EQ(menu[3].kind, data::kind_picture);
    EXPECT_EQ(title_of(menu[4]), padded(""));
    EXPECT_EQ(title_of(menu[17]), padded(""));  // the rest of the left column
    EXPECT_EQ(title_of(menu[18]), padded(" PROGRAMOZ\x8FS"));  // Á 0x8F
    EXPECT_EQ(title_of(menu[20]), padded("\x8Frv\xA1zt\x96r\x93 t\x81k\x94rf\xA3r\xA2g\x82p"));
    EXPECT_EQ(menu[21].kind, data::kind_attachment);
    EXPECT_EQ(title_of(menu[36]), padded(" M\x8FSODIK"));
    EXPECT_EQ(menu[38].kind, data::kind_article);
    EXPECT_EQ(title_of(menu[180]), padded(" HATODIK"));
    for (const auto& entry : menu) {
        // Byte 31 is the NUL behind the 31 characters of the title.
        EXPECT_EQ(entry.title[31], 0);
        EXPECT_EQ(entry.marker, 0xFE);
    }
    // Every row starts where the previous row's blob ends; the title picture follows the last row.
    EXPECT_EQ(menu[0].offset, 0u);
    for (std::size_t i = 1; i < menu.size(); ++i) EXPECT_EQ(menu[i].offset, menu[i - 1].offset + menu[i - 1].packed_size);
    // A heading has no blob but still takes part in the chain with size 0. Rows 0, 1 and 2
    // therefore share offset 0, and the first article starts the archive.
    EXPECT_EQ(menu[0].packed_size, 0u);
    EXPECT_GT(menu[2].packed_size, 0u);
    // blob_table[1] is the title picture's offset, so the menu's blobs and the fixed ones form one
    // unbroken run.
    EXPECT_EQ(static_cast<std::uint32_t>(tables.blob_table[1]), menu[215].offset + menu[215].packed_size);
    const archive::IssueLayout layout = archive::read_issue_layout(archive::FileBytes(fixture->output()));
    // The image kept in the issue ends before the whole reader file does, because the part behind
    // it is left out.
    EXPECT_LT(layout.image.end, reader.size());
    EXPECT_EQ(layout.archive_start, layout.image.end + archive::data_block_header_bytes +
                                        archive::data_block_payload_bytes);
    // blob_table[0] holds the archive's length as a negative number. Negated, it must reach from
    // the archive's start to the end of the file, so nothing may follow the archive.
    EXPECT_EQ(static_cast<std::uint64_t>(-tables.blob_table[0]), file.size() - layout.archive_start);
    // The box lines: 60 characters and a NUL.
    EXPECT_EQ(std::string(tables.credits_box[3].begin(), tables.credits_box[3].begin() + 11), "Kredit 13 \x93");
    EXPECT_EQ(tables.music_menu_box[0][0], 0xBA);  // ║
    EXPECT_EQ(tables.music_menu_box[10][60], 0);
}

TEST_F(RoundTrip, ListShowsOneLinePerBlobWithItsHeaderKindAndTitle) {
    ASSERT_EQ(pack_run.exit_code, 0);
    const ToolRun list = run_vxtool({"list", fixture->output().string()});
    ASSERT_EQ(list.exit_code, 0) << list.standard_error;
    std::istringstream lines(list.standard_output);
    std::string line;
    std::vector<std::string> rows;
    while (std::getline(lines, line)) rows.push_back(line);
    // Two lines come before the ten blobs, which is why the rows in the table below start at 2.
    ASSERT_EQ(rows.size(), 2u + 10u) << list.standard_output;
    EXPECT_NE(rows[0].find("ELF image"), std::string::npos);
    EXPECT_NE(rows[0].find("issue data block"), std::string::npos);
    EXPECT_NE(rows[0].find("10 blobs"), std::string::npos);
    // Blobs are expected in archive order: the five from the menu, then the title picture, the
    // three modules and the intro picture. The first number of header_kind is 1 for the articles
    // and 0 for the other kinds.
    const struct {
        std::size_t row;
        const char* header_kind;
        const char* title;
    } expected[] = {{2, "1 6   article", "Beköszöntő"},
                    {3, "0 6   picture", "Napkelte"},
                    {4, "1 6   article", "Árvíztűrő tükörfúrógép"},
                    {5, "0 6   attachment", "VXKVIZ44.SH"},
                    {6, "1 6   article", "Harmadik cikk"},
                    {7, "0 6   title-picture", ""},
                    {8, "0 6   intro-module", "KALVORIN.MOD"},
                    {9, "0 6   module-1", "RO#44_1.MOD"},
                    {10, "0 6   module-2", "RO#44_2.MOD"},
                    {11, "0 6   intro-picture", ""}};
    for (const auto& e : expected) {
        SCOPED_TRACE(rows[e.row]);
        EXPECT_NE(rows[e.row].find(e.header_kind), std::string::npos);
        EXPECT_NE(rows[e.row].find(e.title), std::string::npos);
    }
    // The first blob at offset 0; its unpacked size is the article as stored.
    EXPECT_EQ(rows[2].rfind("         0 ", 0), 0u);
    // The characters make 70, the line ends 6 and the end mark 1, together 77.
    EXPECT_NE(rows[2].find(" 77 "), std::string::npos) << "24 + 27 + 19 characters, 3 x CR LF, the end mark";
}

TEST_F(RoundTrip, ExtractWritesEveryBlobEqualToItsSource) {
    ASSERT_EQ(pack_run.exit_code, 0);
    const auto out = fixture->root() / "extracted";
    const ToolRun extract = run_vxtool({"extract", fixture->output().string(), out.string()});
    ASSERT_EQ(extract.exit_code, 0) << extract.standard_error;
    const auto& src = fixture->source_files;
    const auto& gen = fixture->search_files;
    // The struct holds references into the fixture's maps, which stay alive until
    // TearDownTestSuite. Menu blobs are named after their titles in UTF-8, and the others after
    // their module file or their role.
    const struct {
        const char* extracted;
        const Bytes& source;
    } files[] = {
        {"Beköszöntő.txt", src.at("articles/welcome.txt")},
        {"Árvíztűrő tükörfúrógép.txt", src.at("articles/drill.txt")},
        {"Harmadik cikk.txt", src.at("articles/third.txt")},
        {"Napkelte.pcx", src.at("pictures/sunrise.pcx")},
        {"VXKVIZ44.SH", src.at("files/VXKVIZ44.SH")},
        {"title-picture.pcx", src.at("art/title.pcx")},
        {"intro-picture.pic", src.at("art/intro.pic")},
        {"KALVORIN.MOD", gen.at("intro.mod")},
        {"RO#44_1.MOD", gen.at("one.mod")},
        {"RO#44_2.MOD", gen.at("two.mod")},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.extracted);
        EXPECT_EQ(read_file(out / f.extracted), f.source);
    }
    // The article as stored: code page 437, CR LF, the end mark.
    const Bytes stored = read_file(out / "Harmadik cikk.cp437.txt");
    // "Rövid." with ö as the single byte 0x94. The .txt file compared above is the same article
    // turned back into its source form.
    EXPECT_EQ(stored, (Bytes{'R', 0x94, 'v', 'i', 'd', '.', '\r', '\n', 26}));
    struct stat status {};
    ASSERT_EQ(::stat((out / "VXKVIZ44.SH").c_str(), &status), 0);
    // An attached program must still be executable after extraction.
    EXPECT_NE(status.st_mode & S_IXUSR, 0u);

    // Pictures also as PNG: pixel (5, 2) of the fixture picture has colour index (5 / 4 + 2) % 7 = 3.
    const platform::PngPicture picture = platform::read_png_rgb(out / "Napkelte.png");
    ASSERT_EQ(picture.width, 32);
    ASSERT_EQ(picture.height, 16);
    // Pixels lie row by row, so (5, 2) is at 2 x 32 + 5 = 69. Colour 3 of the fixture's palette is
    // 3 x 0x102030 = 0x306090.
    EXPECT_EQ(picture.pixels[2 * 32 + 5], 3u * 0x102030u);
    const platform::PngPicture intro = platform::read_png_rgb(out / "intro-picture.png");
    // The intro picture is a full 320x200 screen, unlike the 32x16 pictures of the fixture.
    EXPECT_EQ(intro.width, 320);
    EXPECT_EQ(intro.height, 200);
}

// A file of the same name in the target folder is the user's: kept and named, exit code 1, the other
// files written all the same; --force replaces it. A link of that name is kept too, and not followed.
TEST_F(RoundTrip, ExtractKeepsAFileOfTheSameNameUnlessForced) {
    ASSERT_EQ(pack_run.exit_code, 0);
    const auto out = fixture->root() / "extracted-over";
    std::filesystem::create_directories(out);
    std::ofstream(out / "Napkelte.png") << "my own picture";
    std::filesystem::create_symlink("../outside.txt", out / "Beköszöntő.txt");
    const ToolRun kept = run_vxtool({"extract", fixture->output().string(), out.string()});
    EXPECT_EQ(kept.exit_code, 1) << kept.standard_error;
    EXPECT_NE(kept.standard_error.find("Napkelte.png: is there already and was kept (--force replaces it)"), std::string::npos)
        << kept.standard_error;
    EXPECT_NE(kept.standard_error.find("Beköszöntő.txt: is there already and was kept"), std::string::npos)
        << kept.standard_error;
    EXPECT_EQ(read_file(out / "Napkelte.png"), bytes_of("my own picture"));
    EXPECT_FALSE(std::filesystem::exists(fixture->root() / "outside.txt"));
    EXPECT_EQ(read_file(out / "Napkelte.pcx"), fixture->source_files.at("pictures/sunrise.pcx"));
    EXPECT_EQ(read_file(out / "Harmadik cikk.txt"), fixture->source_files.at("articles/third.txt"));

    const ToolRun forced = run_vxtool({"extract", "--force", fixture->output().string(), out.string()});
    EXPECT_EQ(forced.exit_code, 0) << forced.standard_error;
    EXPECT_EQ(platform::read_png_rgb(out / "Napkelte.png").width, 32);
    EXPECT_FALSE(std::filesystem::is_symlink(out / "Beköszöntő.txt"));
    EXPECT_FALSE(std::filesystem::exists(fixture->root() / "outside.txt"));
}

TEST(Transliterate, LettersWithoutGlyphsBecomeTheirNearestWhenAsked) {
    SourceFixture fixture("transliterate");
    fixture.source_files["articles/third.txt"] = bytes_of("ÍRÓ ŐR ÚT ŰR\n„Igen” – mondta.\n");
    fixture.write();
    const ToolRun refused = fixture.pack();
    EXPECT_EQ(refused.exit_code, 1);
    EXPECT_NE(refused.standard_error.find("third.txt:1:1: 'Í' has no glyph in the font (--transliterate writes it as 'I')"),
              std::string::npos)
        << refused.standard_error;
    const ToolRun packed = fixture.pack({"--transliterate"});
    ASSERT_EQ(packed.exit_code, 0) << packed.standard_error;
    const auto out = fixture.root() / "extracted";
    ASSERT_EQ(run_vxtool({"extract", fixture.output().string(), out.string()}).exit_code, 0);
    EXPECT_EQ(read_file(out / "Harmadik cikk.txt"), bytes_of("IRO ÖR UT ÜR\n\"Igen\" - mondta.\n"));
    // Every change is a warning that names its place.
    for (const char* change : {"third.txt:1:1: 'Í' written as 'I'", "third.txt:1:3: 'Ó' written as 'O'",
                               "third.txt:1:5: 'Ő' written as 'Ö'", "third.txt:1:8: 'Ú' written as 'U'",
                               "third.txt:1:11: 'Ű' written as 'Ü'", "third.txt:2:1: '„' written as '\"'",
                               "third.txt:2:6: '”' written as '\"'", "third.txt:2:8: '–' written as '-'"}) {
        EXPECT_NE(packed.standard_error.find(std::string("vxtool: warning: ") + fixture.source().string() + "/articles/" + change),
                  std::string::npos)
            << change << "\n" << packed.standard_error;
    }
}

}  // namespace
}  // namespace vx::test
