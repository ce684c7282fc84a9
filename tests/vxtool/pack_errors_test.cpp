// Every rule vxtool pack checks, one fixture each: exit code 1 and a message naming the file (and
// line) and what is wrong.
#include <algorithm>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "support/fixture_content.h"
#include "vxtool/source_fixture.h"

namespace vx::test {
namespace {

// A table of broken fixtures drives one loop: each case changes a good fixture in memory, the
// fixture is written and packed, and standard error must hold the case's message. Separate tests
// show that the unchanged fixture packs, and cover what the table does not: a reader that already
// carries data, a symbolic link out of the folder, and a byte-order mark. In all of them changes
// to the fixture's members come before write(), and changes to files on disk after it.
struct PackError {
    const char* name;
    // Runs before write(), so it edits the manifest lines and file contents in memory. Each change
    // should break one rule only, or another message may come first.
    std::function<void(SourceFixture&)> change;
    // Only a part of the output, so it can leave out text that varies. Columns count characters
    // from 1, not bytes: in "article    Hőség ÍZE" the keyword and its blanks take 11, and Í is
    // character 18, though two-byte letters stand before it.
    std::string message;  // found in standard error
};

// Each line takes one byte more than its characters, for the LF. As stored, a line end takes two
// bytes and the text one more at its end: 1000 lines of 64 characters are 65000 bytes here but
// 1000 * 66 + 1 = 66001 in the issue, over the limit of 65526.
std::string lines_of(std::size_t count, std::size_t characters) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += std::string(characters, 'x') + "\n";
    return text;
}

// The table is built on the first call and then kept, so the reference stays valid for the rest of
// the run.
const std::vector<PackError>& pack_errors() {
    static const std::vector<PackError> cases = {
        {"title longer than 31 characters",
         [](SourceFixture& f) { f.manifest[20] = "article    Harmadik cikk, egy nagyon hosszú címmel  articles/third.txt"; },
         "issue.txt:21: title of 39 characters; at most 31"},
        {"seven pages", [](SourceFixture& f) { f.manifest.insert(f.manifest.end(), {"page", "heading    HETEDIK"}); },
         "issue.txt:30: a seventh page; an issue has exactly six"},
        {"five pages", [](SourceFixture& f) { f.manifest.resize(f.manifest.size() - 2); },
         "issue.txt: 5 pages; an issue has exactly six"},
        {"a page not beginning with a heading", [](SourceFixture& f) { f.manifest[19] = "blank"; },
         "issue.txt:20: page 2 must begin with a heading"},
        {"a heading as the last row of its column",
         [](SourceFixture& f) {
             f.manifest.insert(f.manifest.begin() + 12, 13, "blank");
             f.manifest.insert(f.manifest.begin() + 25, "heading    UTOLSO");
         },
         "issue.txt:26: a heading cannot be the last row of its column (row 18 of 18)"},
        {"a full left column", [](SourceFixture& f) { f.manifest.insert(f.manifest.begin() + 12, 15, "blank"); },
         "issue.txt:27: the left column of page 1 is full (18 rows); 'right' continues in the right column"},
        {"a heading in small letters", [](SourceFixture& f) { f.manifest[22] = "heading    Harmadik"; },
         "issue.txt:23: a heading is written in capital letters"},
        {"an attachment title that is no 8.3 name",
         [](SourceFixture& f) { f.manifest[17] = "attachment ../evil.sh         files/VXKVIZ44.SH"; },
         "issue.txt:18: the attachment's title '../evil.sh' is not an 8.3 file name"},
        {"an attachment named like the intro module the reader writes",
         [](SourceFixture& f) { f.manifest[17] = "attachment KALVORIN.MOD        files/VXKVIZ44.SH"; },
         "issue.txt:18: the attachment's title 'KALVORIN.MOD' is the name of a file the reader writes itself"},
        {"an attachment named like a saved article",
         [](SourceFixture& f) { f.manifest[17] = "attachment vx44text.007        files/VXKVIZ44.SH"; },
         "issue.txt:18: the attachment's title 'vx44text.007' is the name of a file the reader writes itself"},
        {"an attachment named like a saved picture",
         [](SourceFixture& f) { f.manifest[17] = "attachment VX44G123.PCX        files/VXKVIZ44.SH"; },
         "the attachment's title 'VX44G123.PCX' is the name of a file the reader writes itself"},
        {"an attachment title with a blank inside",
         [](SourceFixture& f) { f.manifest[17] = "attachment A B.RUN  files/VXKVIZ44.SH"; },
         "issue.txt:18: the attachment's title 'A B.RUN' is not an 8.3 file name"},
        {"an attachment title with terminal escapes",
         [](SourceFixture& f) { f.manifest[17] = "attachment \x1b]2;PWN\x07/\x1b[2J  files/VXKVIZ44.SH"; },
         "issue.txt:18:12: '\\x1b' has no glyph in the font"},
        {"an unknown keyword with a control byte",
         [](SourceFixture& f) { f.manifest[13] = "bl\ranc"; },
         "issue.txt:14: unknown keyword 'bl\\ranc'"},
        {"an escape character in an article",
         [](SourceFixture& f) { f.source_files["articles/welcome.txt"] = bytes_of("Jó\n\x1b[2Jtörlés\n"); },
         "welcome.txt:2:1: '\\x1b' has no glyph in the font"},
        {"an absolute path",
         [](SourceFixture& f) { f.manifest[20] = "article    Harmadik cikk  /etc/hostname"; },
         "issue.txt:21: '/etc/hostname' is an absolute path; files of an issue are named from its folder"},
        {"a path out of the folder",
         [](SourceFixture& f) { f.manifest[20] = "article    Harmadik cikk  articles/../../source/articles/third.txt"; },
         "issue.txt:21: 'articles/../../source/articles/third.txt' leads out of the folder with '..'"},
        {"an unknown keyword", [](SourceFixture& f) { f.manifest[13] = "blanc"; },
         "issue.txt:14: unknown keyword 'blanc'"},
        {"a title without its file", [](SourceFixture& f) { f.manifest[20] = "article    Harmadik cikk"; },
         "issue.txt:21: 'article' needs a title and a file apart by two or more spaces"},
        {"a fixed blob missing", [](SourceFixture& f) { f.manifest.erase(f.manifest.begin() + 3); },
         "issue.txt: no 'intro-module' line"},
        {"a file found nowhere", [](SourceFixture& f) { f.source_files.erase("articles/third.txt"); },
         "issue.txt:21: 'articles/third.txt' is neither in the source folder nor in a search folder"},
        {"an article too long for the WorkBuffer",
         [](SourceFixture& f) { f.source_files["articles/third.txt"] = bytes_of(lines_of(1000, 64)); },
         "third.txt: 66001 bytes as stored; an article holds at most 65526"},
        {"a character without a glyph",
         [](SourceFixture& f) { f.source_files["articles/welcome.txt"] = bytes_of("Jó\nA côte\n"); },
         "welcome.txt:2:4: 'ô' has no glyph in the font"},
        {"a character that ends the text in the reader",
         [](SourceFixture& f) { f.source_files["articles/welcome.txt"] = bytes_of("vége\u00A0itt\n"); },
         "welcome.txt:1:5: this character would end the text in the reader"},
        {"malformed UTF-8", [](SourceFixture& f) { f.source_files["articles/welcome.txt"] = Bytes{'a', 0xC3, 'b', '\n'}; },
         "welcome.txt:1:2: malformed UTF-8"},
        {"a glyphless letter in a title", [](SourceFixture& f) { f.manifest[20] = "article    Hőség ÍZE  articles/third.txt"; },
         "issue.txt:21:18: 'Í' has no glyph in the font"},
        {"an intro picture of another size",
         [](SourceFixture& f) { f.source_files["art/intro.pic"].resize(64000); },
         "intro.pic: 64000 bytes; the intro picture is a 64800-byte PIC"},
        {"an intro picture of another layout",
         [](SourceFixture& f) { f.source_files["art/intro.pic"][2] = 0x41; },
         "intro.pic: PIC header field 'width' is 321, expected 320"},
        {"a picture of four bits per pixel",
         [](SourceFixture& f) { f.source_files["pictures/sunrise.pcx"][3] = 4; },
         "sunrise.pcx: 4 bits per pixel in 1 planes; the viewer shows 8-bit pictures of one plane"},
        {"a picture without its palette",
         [](SourceFixture& f) {
             // A reference, so that the change reaches the fixture's own bytes and not a copy.
             auto& picture = f.source_files["pictures/sunrise.pcx"];
             // A 256-colour PCX ends with 256 * 3 = 768 palette bytes and one marker byte before
             // them, 769 from the end. Clearing the marker alone makes the palette count as absent
             // while the file keeps its size.
             picture[picture.size() - 769] = 0;
         },
         "sunrise.pcx: no 256-colour palette at the end"},
        {"a module of another format",
         [](SourceFixture& f) { std::copy_n("FLT8", 4, f.search_files["one.mod"].begin() + 1080); },
         "one.mod: signature 'FLT8' at byte 1080; the player takes 4-channel 'M.K.' modules with 31 instruments"},
        {"a module cut short", [](SourceFixture& f) { f.search_files["two.mod"].resize(1500); },
         "two.mod: truncated: 1500 bytes, its header declares"},
        {"credits of 19 lines",
         [](SourceFixture& f) { f.source_files["credits.txt"] = bytes_of(lines_of(19, 60)); },
         "credits.txt: 19 lines; the credits box has exactly 20"},
        {"a music line of 59 characters",
         [](SourceFixture& f) {
             std::string text = lines_of(2, 60) + std::string(59, 'x') + "\n" + lines_of(8, 60);
             f.source_files["music-lines.txt"] = bytes_of(text);
         },
         "music-lines.txt:3: 59 characters; a line of the music-menu box has exactly 60"},
    };
    return cases;
}

TEST(PackErrors, EachBrokenRuleEndsWithExitCodeOneAndNamesItsFileAndLine) {
    for (const PackError& c : pack_errors()) {
        SCOPED_TRACE(c.name);
        // Each case gets a new fixture, so changes do not add up from one case to the next.
        SourceFixture fixture("pack-error");
        c.change(fixture);
        fixture.write();
        const ToolRun run = fixture.pack();
        EXPECT_EQ(run.exit_code, 1);
        // The message is checked as well as the exit code, since a pack that failed for some other
        // reason would also end with 1.
        EXPECT_NE(run.standard_error.find(c.message), std::string::npos) << run.standard_error;
        // Nothing from the files reaches the terminal raw: the only control byte is the line's end.
        EXPECT_TRUE(std::ranges::none_of(run.standard_error, [](char b) { return (b >= 0 && b < 0x20 && b != '\n') || b == 0x7F; }))
            << run.standard_error;
        EXPECT_FALSE(std::filesystem::exists(fixture.output()));
    }
}

// The control for the table above: if the plain fixture did not pack, its cases could fail for a
// reason of their own.
TEST(PackErrors, TheUnchangedFixturePacks) {
    SourceFixture fixture("pack-good");
    fixture.write();
    const ToolRun run = fixture.pack();
    EXPECT_EQ(run.exit_code, 0) << run.standard_error;
}

TEST(PackErrors, AReaderThatAlreadyCarriesDataIsRefused) {
    SourceFixture fixture("pack-reader");
    fixture.write();
    // The first pack only makes the input: an issue file, which is a reader with data behind its
    // image. It is then named as the reader, with a different output path so that the tool is not
    // asked to write over its own input.
    ASSERT_EQ(fixture.pack().exit_code, 0);
    const ToolRun again = run_vxtool({"pack", fixture.source().string(), "--search", fixture.search().string(),
                                      "--reader", fixture.output().string(), "-o", (fixture.root() / "again.exe").string()});
    EXPECT_EQ(again.exit_code, 1);
    EXPECT_NE(again.standard_error.find("bytes follow its ELF image: this is an issue file, not the plain reader program"), std::string::npos)
        << again.standard_error;
}

// Files stay inside their folders: a link that leads out is refused, unless --allow-outside is given.
TEST(PackErrors, ASymbolicLinkOutOfTheSourceFolderIsRefusedUnlessAllowed) {
    SourceFixture fixture("pack-link");
    fixture.write();
    // The target lies in the fixture's root, beside the source folder and not within it.
    const auto outside = fixture.root() / "outside.txt";
    {
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before anything reads it through the link.
        std::ofstream(outside) << "Titok.\n";
    }
    // create_symlink fails if the name is taken, so the regular file that write() made has to go
    // first. Another write() after this point could undo the link.
    std::filesystem::remove(fixture.source() / "articles/third.txt");
    std::filesystem::create_symlink(outside, fixture.source() / "articles/third.txt");
    const ToolRun refused = fixture.pack();
    EXPECT_EQ(refused.exit_code, 1);
    // The expected text stops before the folder's path, which differs from machine to machine.
    EXPECT_NE(refused.standard_error.find("issue.txt:21: 'articles/third.txt' is a symbolic link out of "), std::string::npos)
        << refused.standard_error;
    EXPECT_FALSE(std::filesystem::exists(fixture.output()));
    // The folder is not written again, so the option is the only difference from the refused run.
    const ToolRun allowed = fixture.pack({"--allow-outside"});
    EXPECT_EQ(allowed.exit_code, 0) << allowed.standard_error;
}

// A byte-order mark at the start of the manifest or a text is no character of it.
TEST(PackErrors, AByteOrderMarkIsAccepted) {
    SourceFixture fixture("pack-bom");
    // The article gets its mark in memory, through the fixture.
    fixture.source_files["articles/third.txt"] = bytes_of("\xEF\xBB\xBFR\xC3\xB6vid.\n");
    fixture.write();
    // The manifest is kept as lines, so its mark is added on disk after write(): the file is read
    // back and written again with the three bytes in front. Without the tool's allowance they
    // would belong to the first line.
    const Bytes manifest = read_file(fixture.source() / "issue.txt");
    Bytes with_mark{0xEF, 0xBB, 0xBF};
    with_mark.insert(with_mark.end(), manifest.begin(), manifest.end());
    std::ofstream(fixture.source() / "issue.txt", std::ios::binary)
        .write(reinterpret_cast<const char*>(with_mark.data()), static_cast<std::streamsize>(with_mark.size()));
    const ToolRun run = fixture.pack();
    ASSERT_EQ(run.exit_code, 0) << run.standard_error;
    const auto out = fixture.root() / "extracted";
    ASSERT_EQ(run_vxtool({"extract", fixture.output().string(), out.string()}).exit_code, 0);
    // Extracting shows more than a successful pack does: the text comes back without the mark, so
    // it was dropped and not stored as characters. The file is named after the article's title.
    EXPECT_EQ(read_file(out / "Harmadik cikk.txt"), bytes_of("R\xC3\xB6vid.\n"));
}

// The output may not be one of the inputs, by whatever name: refused as a wrong command line (exit
// code 2), and the input is left as it was.
TEST(PackErrors, AnOutputThatIsOneOfTheInputsIsRefused) {
    SourceFixture fixture("pack-onto-input");
    fixture.write();
    const auto reader_copy = fixture.root() / "reader";
    std::filesystem::copy_file(reader_program(), reader_copy);
    std::filesystem::create_hard_link(fixture.source() / "articles/third.txt", fixture.root() / "third-again.txt");
    const std::filesystem::path inputs[] = {
        fixture.source() / "issue.txt",
        fixture.source() / "articles/third.txt",
        fixture.root() / "third-again.txt",  // another name of the same file
        fixture.source() / "pictures/sunrise.pcx",
        fixture.search() / "one.mod",
        reader_copy,
    };
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.string());
        const Bytes before = read_file(input);
        const ToolRun run = fixture.pack({"--reader", reader_copy.string(), "-o", input.string()});
        EXPECT_EQ(run.exit_code, 2) << run.standard_error;
        EXPECT_NE(run.standard_error.find("one of the files the issue is made of"), std::string::npos) << run.standard_error;
        EXPECT_EQ(read_file(input), before);
    }
    EXPECT_EQ(fixture.pack({"--reader", reader_copy.string()}).exit_code, 0);
}

}  // namespace
}  // namespace vx::test
