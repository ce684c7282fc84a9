// Bad input, one fixture a case: a damaged issue file, broken blobs, content of the wrong size, files
// that cannot be written, an attached program that cannot start. Each case states its outcome: the
// exit code, the one line on standard error and what it names, and what the folder holds afterwards —
// exactly, so that a partial or temporary file shows — with a file of the name being written there
// before the run and its bytes unchanged after it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "issue_damage.h"
#include "support/fixture_content.h"
#include "support/issue_fixture.h"
#include "support/script_steps.h"
#include "support/vxplay_run.h"
#include "watched_run.h"

namespace vx {
namespace {

using test::Bytes;
using test::IssueFixture;

const std::string to_menu = test::steps::open_menu;
// Yes to music, the first choice of each set-up question, Esc held to end the intro.
constexpr const char* to_menu_with_music = "key i\nkey 1\nkey 2\nkey 3\nkey 0\nesc-down\nesc-up\nclick 320 240\n";
const std::string quit = test::steps::dos;
const std::string music_menu = test::steps::headphones;
// The save cases put this step before and after the click on a row; with it the click makes the
// reader write a file such as VX44TEXT.000 instead of showing the row.
const std::string save_mode = test::steps::floppy_disk;
constexpr const char* module_2_line = "click 100 216\n";  // the music menu's third line

using test::steps::click_row;

const std::string issue_file = "RO#44.EXE";
// Eight characters and a three-character extension, with no blank: the title, the file written and
// the program started are then the same string, which lets the cases use this one constant for all
// three.
const std::string attachment = "TESTPROG.RUN";

// The folder's names: the issue file and `more`.
std::set<std::string> files(std::initializer_list<std::string> more) {
    // The result is compared with the whole folder, so a case has to name each entry it expects.
    // Being a set, it has no order and a name given twice counts once.
    std::set<std::string> names{issue_file};
    names.insert(more.begin(), more.end());
    return names;
}
std::set<std::string> with_modules(std::initializer_list<std::string> more = {}) {
    std::set<std::string> names = files(more);
    // The three files the reader unpacks on its way to the menu, in the order KALVORIN.MOD,
    // RO#44_1.MOD, RO#44_2.MOD. A case that fails during the unpacking lists its files with
    // files() instead, because the later modules must not be there.
    names.insert({"KALVORIN.MOD", "RO#44_1.MOD", "RO#44_2.MOD"});
    return names;
}

Bytes sh_program(const std::string& body) {
    // The system starts a script only when "#!" is its first two bytes, so nothing may be put in
    // front of this line. The body follows as ordinary shell text and runs in the reader's folder.
    const std::string text = "#!/bin/sh\n" + body;
    return Bytes(text.begin(), text.end());
}

// Page 1: an article in row 0, a picture in row 1, an attached program in row 3.
void put_rows(IssueFixture& issue, const Bytes& program = sh_program("exit 0\n")) {
    // Pages and rows count from 0 here but from 1 in the reader's messages: page 0, row 0 is
    // reported as "page 1, row 1". The picture is therefore "row 2" in the messages, while
    // click_row takes the index used here.
    issue.set_row(0, 0, data::kind_article, "An article", test::article_text({"Line one", "Line two"}));
    issue.set_row(0, 1, data::kind_picture, "A picture", test::make_test_picture());
    issue.set_row(0, 3, data::kind_attachment, attachment, program);
}

// An article of exactly `size` bytes: lines of text, CR LF, the end mark last.
Bytes article_of_size(std::size_t size) {
    Bytes text;
    // A line is 21 + 37 characters and CR LF, 60 bytes, and is added only while more than 62 are
    // still to come, so it cannot overshoot. For 65526 the loop stops at 1092 lines, 65520 bytes;
    // five 'y' and the end mark make up the rest. The sums are on the left so that a small size
    // does not wrap below zero.
    while (text.size() + 62 < size) {
        const std::string line = "A long article, line " + std::string(37, 'x');
        text.insert(text.end(), line.begin(), line.end());
        text.push_back('\r');
        text.push_back('\n');
    }
    while (text.size() + 1 < size) text.push_back('y');
    // The end mark is part of the size, which is why the filler stops one byte short. A size of 0
    // would still give one byte.
    text.push_back(26);
    return text;
}

// Colour 1 white, 2 black, everything else grey.
std::uint32_t two_colours(int i) { return i == 1 ? 0xFCFCFC : i == 2 ? 0 : 0x808080; }

// One row of the table, filled in with designated initializers: these must follow the order of the
// fields below, and a field left out takes its default. The defaults describe a run that starts,
// fails with exit code 3 and leaves no earlier file to look after.
struct Case {
    std::string name{};
    // Builds the folder: the issue with its rows and its damage, and anything standing in the way.
    // Returns words of the message that are known only once the issue is written (an ArchiveOffset).
    std::function<std::vector<std::string>(IssueFixture&)> build{};
    // The steps given to the reader. Scripts that open the menu go on to quit even where the run
    // should fail sooner, so that a reader that misses the damage ends with exit code 0 and the
    // case fails on the code.
    std::string script{};
    int exit_code = 3;
    std::vector<std::string> message{};  // words of the one line on standard error; none for exit 0
    std::string kept{};                  // a file of the name being written, there before the run
    bool kept_write_protected = false;   // the kept file with every write permission off (chmod a-w)
    std::set<std::string> files_after{};  // the folder's entries after the run, exactly
    std::vector<std::string> events{};   // trace events (their beginnings) that appear in this order
    // How the process is run: as the user nobody, under a file-size limit, with SIGXFSZ ignored or
    // not, or with a given umask. EndsAsStated works on a copy, because as_nobody also depends on
    // who runs the tests.
    test::WatchedRunOptions run{};
    bool reader_started = true;         // false: it ends before the platform starts (no trace)
    // A look into the folder that the other fields cannot express, such as the pixels of a screen
    // shot. It runs last, and an empty function means there is nothing more to check.
    std::function<void(const std::filesystem::path&)> check{};
};

// The issue as put_rows has it, written, then changed by `damage`.
std::function<std::vector<std::string>(IssueFixture&)> damaged(
    std::function<std::vector<std::string>(IssueFixture&, data::IssueTables&)> damage) {
    // The closure is kept in the table and called much later by the test, so it captures the
    // damage function by value; a reference to the parameter would dangle by then.
    return [damage](IssueFixture& issue) {
        put_rows(issue);
        // The issue is written before it is damaged because the damage functions need the finished
        // file and its tables to find the place to hit. Rows changed after this point would not
        // reach the file.
        data::IssueTables tables = issue.write();
        return damage(issue, tables);
    };
}

// The blank at the end closes the number: without it, the words for offset 12 would also be found
// in a message about offset 120.
std::string at_offset(std::uint32_t offset) { return "blob at archive offset " + std::to_string(offset) + " "; }

// The blob's stream breaks off half-way: it delivers part of its output, then runs out of input.
std::function<std::vector<std::string>(IssueFixture&)> broken(test::BlobRef blob) {
    return damaged([blob](IssueFixture& issue, data::IssueTables& tables) {
        // The helper returns where the blob lies in the archive, and that number becomes one of
        // the expected words. The case thus checks that the message names the blob that was broken
        // and not some other one.
        const std::uint32_t offset = test::break_off_blob(issue.issue_file(), tables, blob);
        return std::vector<std::string>{at_offset(offset), "does not decode"};
    });
}

// Modules long enough that the broken-off stream has delivered whole chunks when it fails.
void long_modules(IssueFixture& issue) {
    issue.set_fixed_blob(data::blob_intro_module, test::make_module(12));
    issue.set_fixed_blob(data::blob_module_1, test::make_module(12));
    issue.set_fixed_blob(data::blob_module_2, test::make_module(12));
}

// The same as broken(), but the longer modules have to be set between put_rows and write, and
// damaged() leaves no room for that. The argument is a fixed blob's number, not a menu row.
std::function<std::vector<std::string>(IssueFixture&)> broken_module(std::size_t blob) {
    return [blob](IssueFixture& issue) {
        put_rows(issue);
        long_modules(issue);
        data::IssueTables tables = issue.write();
        const std::uint32_t offset = test::break_off_blob(issue.issue_file(), tables, test::fixed_blob(blob));
        return std::vector<std::string>{at_offset(offset), "does not decode"};
    };
}

std::function<std::vector<std::string>(IssueFixture&)> with(std::function<void(IssueFixture&)> change) {
    return [change](IssueFixture& issue) {
        put_rows(issue);
        // The change comes after the standard rows, so it can replace a row, and before the write,
        // so that the replacement is in the file. It may also put things into the folder itself,
        // such as a directory that bears the name of a file to be written.
        change(issue);
        issue.write();
        // Nothing here depends on offsets in the finished file, so the case's own message holds
        // all the expected words.
        return std::vector<std::string>{};
    };
}

std::vector<Case> cases() {
    using test::fixed_blob;
    using test::menu_blob;
    std::vector<Case> c;

    // ---- the issue file ----
    c.push_back({.name = "IssueFileMissing",
                 .build = [](IssueFixture&) { return std::vector<std::string>{}; },
                 .script = "key n\n",
                 .message = {"RO#44.EXE", "cannot open"},
                 .kept = "KALVORIN.MOD",
                 .files_after = {"KALVORIN.MOD"},
                 .reader_started = false});
    c.push_back({.name = "IssueFileCutInsideTheProgramImage",
                 .build = damaged([](IssueFixture& issue, data::IssueTables& tables) {
                     // Half the data block's offset lies inside the program image, so no part of
                     // the data block is left to read. The earlier KALVORIN.MOD must survive,
                     // which shows that the unpacking does not begin before the issue file is
                     // accepted.
                     test::truncate_file(issue.issue_file(), test::issue_parts(issue.issue_file(), tables).data_block / 2);
                     return std::vector<std::string>{};
                 }),
                 .script = "key n\n",
                 .message = {"RO#44.EXE"},
                 .kept = "KALVORIN.MOD",
                 .files_after = files({"KALVORIN.MOD"}),
                 .reader_started = false});
    c.push_back({.name = "IssueFileCutInsideTheDataBlock",
                 .build = damaged([](IssueFixture& issue, data::IssueTables& tables) {
                     // The first 100 bytes of the data block stay, its magic among them. The block
                     // is therefore recognised and reported as truncated, unlike the case with a
                     // damaged magic, where the message is that there is none.
                     test::truncate_file(issue.issue_file(), test::issue_parts(issue.issue_file(), tables).data_block + 100);
                     return std::vector<std::string>{};
                 }),
                 .script = "key n\n",
                 .message = {"RO#44.EXE", "data block damaged", "truncated"},
                 .files_after = files({}),
                 .reader_started = false});
    c.push_back({.name = "ArchiveShorterThanItsRecordedLength",
                 .build = damaged([](IssueFixture& issue, data::IssueTables& tables) {
                     test::truncate_file(issue.issue_file(), test::issue_parts(issue.issue_file(), tables).size - 1000);
                     // The first entry of the blob table is the archive's length, negated. With an
                     // entry of -50000, the file without its last 1000 bytes has 49000 bytes after
                     // the data block, and the message must say "49000 bytes follow".
                     return std::vector<std::string>{std::to_string(-tables.blob_table[0] - 1000) + " bytes follow"};
                 }),
                 .script = "key n\n",
                 .message = {"RO#44.EXE", "data block gives an archive of"},
                 .kept = "RO#44_1.MOD",
                 .files_after = files({"RO#44_1.MOD"}),
                 .reader_started = false});
    c.push_back({.name = "BytesAfterTheRecordedArchive",
                 .build = damaged([](IssueFixture& issue, data::IssueTables&) {
                     // The archive has to end exactly where the file ends, so ten bytes too many
                     // are refused just like a thousand too few. The bytes are appended, which
                     // leaves the data block and all blobs as they were.
                     Bytes bytes = test::read_bytes(issue.issue_file());
                     bytes.insert(bytes.end(), 10, 0);
                     test::write_bytes(issue.issue_file(), bytes);
                     return std::vector<std::string>{};
                 }),
                 .script = "key n\n",
                 .message = {"RO#44.EXE", "data block gives an archive of"},
                 .files_after = files({}),
                 .reader_started = false});
    // The damage lies behind the magic and the block keeps its length, so the block is found and
    // read whole; what gives it away is the checksum.
    c.push_back({.name = "DataBlockChecksumMismatch",
                 .build = damaged([](IssueFixture& issue, data::IssueTables& tables) {
                     // A byte of the first menu title.
                     test::flip_byte(issue.issue_file(), test::issue_parts(issue.issue_file(), tables).data_block + 20 + 3);
                     return std::vector<std::string>{};
                 }),
                 .script = "key n\n",
                 .message = {"RO#44.EXE", "data block damaged", "checksum"},
                 .files_after = files({}),
                 .reader_started = false});
    c.push_back({.name = "DataBlockMagicDamaged",
                 .build = damaged([](IssueFixture& issue, data::IssueTables& tables) {
                     // The magic stands at the very start of the data block. With its first byte
                     // changed the block is not recognised at all, and the message speaks of a
                     // missing block, not of a damaged one.
                     test::flip_byte(issue.issue_file(), test::issue_parts(issue.issue_file(), tables).data_block);
                     return std::vector<std::string>{};
                 }),
                 .script = "key n\n",
                 .message = {"RO#44.EXE", "no issue data block"},
                 .files_after = files({}),
                 .reader_started = false});

    // ---- a blob of each kind whose stream breaks off half-way ----
    c.push_back({.name = "ArticleStreamBrokenOff",
                 .build = broken(menu_blob(0, 0)),
                 .script = std::string(to_menu) + click_row(0) + quit,
                 .message = {"the article 'An article' on page 1, row 1 is damaged ("},
                 .files_after = with_modules(),
                 .events = {"open RO#44.EXE", "mouse hide", "mode text", "exit 3"}});
    c.push_back({.name = "ArticleWithAHungarianTitleDamaged",
                 .build = [](IssueFixture& issue) {
                     put_rows(issue);
                     // The title is stored in code-page bytes, 0x94 for ö and 0x93 for ő, and the
                     // message on standard error must give it in UTF-8.
                     issue.set_row(0, 0, data::kind_article, "Bek\x94sz\x94nt\x93", test::article_text({"Szia"}));
                     data::IssueTables tables = issue.write();
                     // Only the blob's header is damaged, so decoding fails at once with "bad
                     // header bytes". The whole sentence is built here because the offset in the
                     // middle of it is known only after the write.
                     const std::uint32_t offset = test::damage_blob_header(issue.issue_file(), tables, menu_blob(0, 0));
                     return std::vector<std::string>{"RO#44.EXE: the article 'Beköszöntő' on page 1, row 1 is damaged (" + at_offset(offset) +
                                                     "does not decode: bad header bytes)"};
                 },
                 .script = std::string(to_menu) + click_row(0) + quit,
                 .files_after = with_modules()});
    c.push_back({.name = "PictureStreamBrokenOff",
                 .build = broken(menu_blob(0, 1)),
                 .script = std::string(to_menu) + click_row(1) + quit,
                 .message = {"the picture 'A picture' on page 1, row 2 is damaged ("},
                 .files_after = with_modules()});
    // The title picture and the intro picture further down are read after the unpacking: all three
    // modules are in the folder although the run fails before the menu can be used.
    c.push_back({.name = "TitlePictureStreamBrokenOff",
                 .build = broken(fixed_blob(data::blob_title_picture)),
                 .script = std::string(to_menu) + quit,
                 .message = {"the title picture is damaged ("},
                 .files_after = with_modules()});
    // The intro module is the first file unpacked and a failure ends the run, so neither of the
    // other modules may appear. The trace shows that the creation had begun, yet the earlier
    // KALVORIN.MOD keeps its bytes.
    c.push_back({.name = "IntroModuleStreamBrokenOff",
                 .build = broken_module(data::blob_intro_module),
                 .script = std::string(to_menu) + quit,
                 .message = {"the intro music (KALVORIN.MOD) is damaged ("},
                 .kept = "KALVORIN.MOD",
                 .files_after = files({"KALVORIN.MOD"}),
                 .events = {"create KALVORIN.MOD", "exit 3"}});
    // One step further on: KALVORIN.MOD is already unpacked and stays, the earlier RO#44_1.MOD is
    // untouched, and RO#44_2.MOD is never reached.
    c.push_back({.name = "Module1StreamBrokenOff",
                 .build = broken_module(data::blob_module_1),
                 .script = std::string(to_menu) + quit,
                 .message = {"module 1 (RO#44_1.MOD) is damaged ("},
                 .kept = "RO#44_1.MOD",
                 .files_after = files({"KALVORIN.MOD", "RO#44_1.MOD"})});
    // The last of the three, so the other two are there. with_modules() fits here because the
    // third name is the kept file, still with its old bytes; the kept check tells the two apart,
    // the list of names does not.
    c.push_back({.name = "Module2StreamBrokenOff",
                 .build = broken_module(data::blob_module_2),
                 .script = std::string(to_menu) + quit,
                 .message = {"module 2 (RO#44_2.MOD) is damaged ("},
                 .kept = "RO#44_2.MOD",
                 .files_after = with_modules()});
    c.push_back({.name = "IntroPictureStreamBrokenOff",
                 .build = broken(fixed_blob(data::blob_intro_picture)),
                 .script = std::string(to_menu) + quit,
                 .message = {"the intro picture is damaged ("},
                 .files_after = with_modules()});
    c.push_back({.name = "AttachmentStreamBrokenOff",
                 .build = [](IssueFixture& issue) {
                     // Long enough to be delivered in several chunks before the stream fails.
                     put_rows(issue, sh_program(std::string(20000, '#') + "\nexit 0\n"));
                     data::IssueTables tables = issue.write();
                     // The title is still readable and the menu works; the failure comes only when
                     // row 3 is clicked. The file of the same name from before must then be
                     // neither replaced nor cut short by the chunks already decoded.
                     const std::uint32_t offset = test::break_off_blob(issue.issue_file(), tables, test::menu_blob(0, 3));
                     return std::vector<std::string>{at_offset(offset), "does not decode"};
                 },
                 .script = std::string(to_menu) + click_row(3) + quit,
                 .kept = attachment,
                 .files_after = with_modules({attachment})});
    c.push_back({.name = "Module1HeaderDamaged",
                 .build = damaged([](IssueFixture& issue, data::IssueTables& tables) {
                     // A damaged header fails before any output is delivered, where a broken-off
                     // stream fails in the middle of it. Both must leave the earlier module as it
                     // was.
                     const std::uint32_t offset = test::damage_blob_header(issue.issue_file(), tables, fixed_blob(data::blob_module_1));
                     return std::vector<std::string>{at_offset(offset), "bad header"};
                 }),
                 .script = std::string(to_menu) + quit,
                 .kept = "RO#44_1.MOD",
                 .files_after = files({"KALVORIN.MOD", "RO#44_1.MOD"})});

    // ---- content of the wrong size ----
    c.push_back({.name = "ArticleThatJustFitsTheWorkBufferShows",
                 .build = with([](IssueFixture& issue) {
                     // The largest article that still fits, end mark included. Together with the
                     // next case, one byte longer, it pins the limit from both sides.
                     issue.set_row(0, 0, data::kind_article, "Long", article_of_size(65526));
                 }),
                 .script = std::string(to_menu) + click_row(0) + "click 100 450\n" + quit,
                 .exit_code = 0,
                 .files_after = with_modules()});
    c.push_back({.name = "ArticleOneByteLongerThanTheWorkBuffer",
                 .build = with([](IssueFixture& issue) {
                     // One byte over the limit. The message names archive offset 0 because the
                     // blob of page 1, row 1 is the first in the archive.
                     issue.set_row(0, 0, data::kind_article, "Too long", article_of_size(65527));
                 }),
                 .script = std::string(to_menu) + click_row(0) + quit,
                 .message = {"RO#44.EXE", "the article 'Too long' on page 1, row 1 is damaged (blob at archive offset 0 is longer than the 65526 bytes"},
                 .files_after = with_modules()});
    c.push_back({.name = "PictureHalfAsWideShowsSheared",
                 .build = with([](IssueFixture& issue) {
                     // The pixels are laid out one after the other, whatever the picture's width:
                     // 320 × 480 are 153600 pixels, enough for 240 screen rows of 640. The picture
                     // is shown so and is no error.
                     issue.set_row(0, 1, data::kind_picture, "Narrow",
                                   test::make_pcx(320, 480, [](int x, int) { return x < 160 ? 1 : 2; }, two_colours));
                 }),
                 .script = std::string(to_menu) + click_row(1) + "shot picture.png\nclick 320 240\n" + quit,
                 .exit_code = 0,
                 .files_after = with_modules({"picture.png"}),
                 .check = [](const std::filesystem::path& folder) {
                     // Two picture rows side by side on each screen row: white, black, white, black.
                     const auto shot = test::read_shot(folder, "picture.png");
                     // An ASSERT, because the index below is computed with a width of 640; with
                     // another width the checks would read the wrong pixels. It leaves only this
                     // check function.
                     ASSERT_EQ(shot.width, 640);
                     auto at = [&shot](int x, int y) { return shot.pixels[static_cast<std::size_t>(y * 640 + x)]; };
                     // Column 80 is pixel 80 of the first picture row, which is white; 240 is in
                     // its black half. Columns 400 and 560 are pixels 80 and 240 of the next
                     // picture row. The palette's 0xFC comes out as 0xFF because a VGA colour has
                     // six bits: 252 / 4 = 63, the brightest value.
                     EXPECT_EQ(at(80, 10), 0xFFFFFFu);
                     EXPECT_EQ(at(240, 10), 0u);
                     EXPECT_EQ(at(400, 10), 0xFFFFFFu);
                     EXPECT_EQ(at(560, 10), 0u);
                 }});
    c.push_back({.name = "PictureTwiceAsWideShowsSheared",
                 .build = with([](IssueFixture& issue) {
                     // At 1280 pixels a picture row takes two screen rows, so the 480 screen rows
                     // show only the first 240 rows of the picture.
                     issue.set_row(0, 1, data::kind_picture, "Wide",
                                   test::make_pcx(1280, 480, [](int x, int) { return x < 640 ? 1 : 2; }, two_colours));
                 }),
                 .script = std::string(to_menu) + click_row(1) + "shot picture.png\nclick 320 240\n" + quit,
                 .exit_code = 0,
                 .files_after = with_modules({"picture.png"}),
                 .check = [](const std::filesystem::path& folder) {
                     // Each picture row fills two screen rows: its left half, then its right half.
                     const auto shot = test::read_shot(folder, "picture.png");
                     ASSERT_EQ(shot.width, 640);
                     EXPECT_EQ(shot.pixels[0 * 640 + 10], 0xFFFFFFu);
                     EXPECT_EQ(shot.pixels[1 * 640 + 10], 0u);
                     // Screen row 200 is the left half of picture row 100, and row 201 its right
                     // half. Looking further down as well shows that the pattern does not drift
                     // from row to row.
                     EXPECT_EQ(shot.pixels[200 * 640 + 10], 0xFFFFFFu);
                     EXPECT_EQ(shot.pixels[201 * 640 + 10], 0u);
                 }});
    c.push_back({.name = "PictureStreamEmpty",
                 .build = with([](IssueFixture& issue) { issue.set_row(0, 1, data::kind_picture, "Empty", {}); }),
                 .script = std::string(to_menu) + click_row(1) + quit,
                 .message = {"RO#44.EXE", "the picture 'Empty' on page 1, row 2 is damaged (blob at archive offset", "too short for its palette"},
                 .files_after = with_modules()});
    c.push_back({.name = "PictureShorterThanItsPalette",
                 .build = with([](IssueFixture& issue) {
                     Bytes picture = test::make_test_picture();
                     // A 256-colour PCX ends with 768 bytes of palette, so 500 bytes cannot hold
                     // it. The blob itself decodes without error; the length has to be checked
                     // before the palette is looked for at the end. An empty stream fails the same
                     // check with length 0.
                     picture.resize(500);
                     issue.set_row(0, 1, data::kind_picture, "Short", picture);
                 }),
                 .script = std::string(to_menu) + click_row(1) + quit,
                 .message = {"RO#44.EXE", "500 bytes long, too short for its palette"},
                 .files_after = with_modules()});
    // The title picture goes through the same length check as a picture from the menu, but fails
    // without a click, when the modules are already unpacked.
    c.push_back({.name = "TitlePictureStreamEmpty",
                 .build = with([](IssueFixture& issue) { issue.set_fixed_blob(data::blob_title_picture, {}); }),
                 .script = std::string(to_menu) + quit,
                 .message = {"RO#44.EXE", "too short for its palette"},
                 .files_after = with_modules()});

    // ---- module files ----
    c.push_back({.name = "Module1NameTakenByAFolderFailsTheUnpacking",
                 .build = with([](IssueFixture& issue) { std::filesystem::create_directory(issue.folder() / "RO#44_1.MOD"); }),
                 .script = std::string(to_menu) + quit,
                 .message = {"RO#44_1.MOD", "cannot replace"},
                 .files_after = files({"KALVORIN.MOD", "RO#44_1.MOD"})});
    c.push_back({.name = "Module1RemovedByTheAttachedProgramFailsItsRestart",
                 .build = with([](IssueFixture& issue) { put_rows(issue, sh_program("rm RO#44_1.MOD\n")); }),
                 .script = std::string(to_menu_with_music) + click_row(3) + quit,
                 .message = {"RO#44_1.MOD", "cannot be loaded"},
                 .files_after = files({"KALVORIN.MOD", "RO#44_2.MOD", attachment}),
                 .events = {"run TESTPROG.RUN", "run ended", "module load RO#44_1.MOD: cannot open", "mouse hide",
                            "mode text", "exit 3"}});
    // Module 1 is still there, so the music restarts after the program. The failure comes only
    // with the click on the music menu's line for module 2.
    c.push_back({.name = "Module2RemovedByTheAttachedProgramFailsTheMusicMenuLine",
                 .build = with([](IssueFixture& issue) { put_rows(issue, sh_program("rm RO#44_2.MOD\n")); }),
                 .script = std::string(to_menu_with_music) + click_row(3) + music_menu + module_2_line + quit,
                 .message = {"RO#44_2.MOD", "cannot be loaded"},
                 .files_after = files({"KALVORIN.MOD", "RO#44_1.MOD", attachment}),
                 .events = {"run ended", "module load RO#44_1.MOD", "module load RO#44_2.MOD: cannot open", "exit 3"}});
    // The same deletion and the same choice in the menu, but without music: the choice must not
    // touch the file, so the run ends normally and the missing module is not unpacked a second
    // time.
    c.push_back({.name = "Module2RemovedWithoutMusicIsNeverLoaded",
                 .build = with([](IssueFixture& issue) { put_rows(issue, sh_program("rm RO#44_2.MOD\n")); }),
                 .script = std::string(to_menu) + click_row(3) + music_menu + module_2_line + music_menu + quit,
                 .exit_code = 0,
                 .files_after = files({"KALVORIN.MOD", "RO#44_1.MOD", attachment}),
                 .events = {"run ended", "mode text", "exit 0"}});
    c.push_back({.name = "Module1ThatIsNoModuleFailsToLoad",
                 .build = with([](IssueFixture& issue) { issue.set_fixed_blob(data::blob_module_1, Bytes(3000, 0x5A)); }),
                 .script = std::string(to_menu_with_music) + quit,
                 .message = {"RO#44_1.MOD", "cannot be loaded"},
                 .files_after = with_modules()});

    // ---- saving ----
    c.push_back({.name = "SaveIntoAFolderMadeReadOnlyByTheAttachedProgram",
                 .build = with([](IssueFixture& issue) { put_rows(issue, sh_program("chmod a-w .\n")); }),
                 .script = std::string(to_menu) + click_row(3) + save_mode + click_row(0) + save_mode + quit,
                 .message = {"VX44TEXT.000", "cannot create"},
                 .kept = "VX44TEXT.000",
                 .files_after = with_modules({attachment, "VX44TEXT.000"}),
                 .events = {"run ended", "create VX44TEXT.000", "mouse hide", "mode text", "exit 3"},
                 .run = {.as_nobody = true}});
    c.push_back({.name = "SaveOntoAFolderOfTheSameName",
                 .build = with([](IssueFixture& issue) { std::filesystem::create_directory(issue.folder() / "VX44TEXT.000"); }),
                 .script = std::string(to_menu) + save_mode + click_row(0) + save_mode + quit,
                 .message = {"VX44TEXT.000", "cannot replace"},
                 .files_after = with_modules({"VX44TEXT.000"})});
    // Under a file-size limit of 8 KiB the modules (at most 5,308 bytes) fit and the picture does not.
    c.push_back({.name = "SavePictureOnAFullDisk",
                 .build = with([](IssueFixture&) {}),
                 .script = std::string(to_menu) + save_mode + click_row(1) + save_mode + quit,
                 .message = {"VX44G001.PCX", "File too large"},
                 .kept = "VX44G001.PCX",
                 .files_after = with_modules({"VX44G001.PCX"}),
                 .run = {.file_size_limit = 8192}});
    // The same limit, with SIGXFSZ as a shell leaves it: the reader is not killed by it.
    c.push_back({.name = "SavePictureOverAFileSizeLimitThatWouldSignal",
                 .build = with([](IssueFixture&) {}),
                 .script = std::string(to_menu) + save_mode + click_row(1) + save_mode + quit,
                 .message = {"VX44G001.PCX", "File too large"},
                 .kept = "VX44G001.PCX",
                 .files_after = with_modules({"VX44G001.PCX"}),
                 .run = {.file_size_limit = 8192, .file_size_signal_ignored = false}});
    // A file the user protected (chmod a-w) is kept, and the message says so.
    c.push_back({.name = "SaveOntoAWriteProtectedFile",
                 .build = with([](IssueFixture&) {}),
                 .script = std::string(to_menu) + save_mode + click_row(0) + save_mode + quit,
                 .message = {"VX44TEXT.000", "is write-protected, so it was kept"},
                 .kept = "VX44TEXT.000",
                 .kept_write_protected = true,
                 .files_after = with_modules({"VX44TEXT.000"})});
    // The protection holds for the unpacking as well as for saving. KALVORIN.MOD is the first
    // module, so the run ends before the other two are written.
    c.push_back({.name = "WriteProtectedModuleIsKept",
                 .build = with([](IssueFixture&) {}),
                 .script = std::string(to_menu) + quit,
                 .message = {"KALVORIN.MOD", "is write-protected, so it was kept"},
                 .kept = "KALVORIN.MOD",
                 .kept_write_protected = true,
                 .files_after = files({"KALVORIN.MOD"})});
    // Temporary files a killed run left behind are removed at the next start; nothing else is.
    c.push_back({.name = "StaleTemporariesOfAKilledRunAreRemoved",
                 .build = with([](IssueFixture& issue) {
                     // The first two names have the full pattern of a temporary file, with a dot
                     // in front and ".vx44-", eight hex digits and ".part" behind the file's name,
                     // and must go. The other two each lack a part of it, the digits or the
                     // leading dot, and must stay.
                     for (const char* name : {".KALVORIN.MOD.vx44-0badf00d.part", ".VX44G001.PCX.vx44-00c0ffee.part",
                                              ".notes.vx44.part", "VX44TEXT.000.part"}) {
                         test::write_bytes(issue.folder() / name, Bytes(100, 1));
                     }
                 }),
                 .script = std::string(to_menu) + quit,
                 .exit_code = 0,
                 .files_after = with_modules({".notes.vx44.part", "VX44TEXT.000.part"})});
    // A limit of 4096 bytes is less than the first module needs, so the run already fails while
    // unpacking it. The 8192 used by the other cases lets the modules through and stops a later,
    // larger file.
    c.push_back({.name = "UnpackingOnAFullDisk",
                 .build = with([](IssueFixture&) {}),
                 .script = std::string(to_menu) + quit,
                 .message = {"KALVORIN.MOD", "File too large"},
                 .kept = "KALVORIN.MOD",
                 .files_after = files({"KALVORIN.MOD"}),
                 .run = {.file_size_limit = 4096}});
    c.push_back({.name = "AttachmentWrittenOnAFullDisk",
                 .build = with([](IssueFixture& issue) { put_rows(issue, sh_program(std::string(20000, '#') + "\n")); }),
                 .script = std::string(to_menu) + click_row(3) + quit,
                 .message = {attachment, "File too large"},
                 .kept = attachment,
                 .files_after = with_modules({attachment}),
                 .run = {.file_size_limit = 8192}});

    // ---- the attached program cannot start: a message on the text screen, then back to the menu ----
    // One rule for the attachment's name: the title's first word is the file written and the program
    // started; a title that breaks it (in a foreign issue file) writes nothing and runs nothing.
    c.push_back({.name = "AttachmentTitleLongerThanAShortName",
                 .build = with([](IssueFixture& issue) {
                     // The name has 14 characters before the dot where 8.3 allows eight. It is
                     // refused, not shortened: no file may appear under a cut-off name either.
                     issue.set_row(0, 3, data::kind_attachment, "MISSINGPROGRAM.RUN", sh_program("exit 0\n"));
                 }),
                 .script = std::string(to_menu) + click_row(3) + quit,
                 .message = {"the attachment 'MISSINGPROGRAM.RUN' is not started: its name 'MISSINGPROGRAM.RUN' is not an 8.3 file name"},
                 .files_after = with_modules()});
    c.push_back({.name = "AttachmentTitleWithABlankWritesAndRunsItsFirstWord",
                 .build = with([](IssueFixture& issue) {
                     // The title is split at the blank: "A" is the file written and started,
                     // "B.RUN" its first argument. The program writes that argument to a file, the
                     // only trace it leaves that can be checked afterwards.
                     issue.set_row(0, 3, data::kind_attachment, "A B.RUN", sh_program("echo \"$1\" > argument.txt\n"));
                 }),
                 .script = std::string(to_menu) + click_row(3) + quit,
                 .exit_code = 0,
                 .files_after = with_modules({"A", "argument.txt"}),
                 .events = {"create A", "run A B.RUN", "run ended", "exit 0"},
                 .check = [](const std::filesystem::path& folder) {
                     EXPECT_EQ(test::read_bytes(folder / "argument.txt"), (Bytes{'B', '.', 'R', 'U', 'N', '\n'}));
                 }});
    c.push_back({.name = "AttachmentNamedLikeTheIssueFile",
                 .build = with([](IssueFixture& issue) {
                     issue.set_row(0, 3, data::kind_attachment, "RO#44.EXE", sh_program("exit 0\n"));
                 }),
                 .script = std::string(to_menu) + click_row(3) + quit,
                 .message = {"the attachment 'RO#44.EXE' is not started", "is the name of a file the reader writes itself"},
                 .files_after = with_modules(),
                 .check = [](const std::filesystem::path& folder) {
                     // Still the issue: its data block follows the program image.
                     const Bytes issue_bytes = test::read_bytes(folder / "RO#44.EXE");
                     // The attached program is only 17 bytes long, so a size above 20000 shows
                     // that it was not written over the issue file.
                     EXPECT_GT(issue_bytes.size(), 20000u);
                     EXPECT_EQ(std::search(issue_bytes.begin(), issue_bytes.end(), std::begin("VXISSUE"), std::end("VXISSUE") - 1) ==
                                   issue_bytes.end(),
                               false);
                 }});
    c.push_back({.name = "AttachmentNamedLikeAModule",
                 .build = with([](IssueFixture& issue) {
                     // Written in small letters, the name is still taken for KALVORIN.MOD: the
                     // comparison ignores case. The folder must not hold a second file in the
                     // small spelling, which a case-sensitive file system would allow.
                     issue.set_row(0, 3, data::kind_attachment, "kalvorin.mod", sh_program("exit 0\n"));
                 }),
                 .script = std::string(to_menu) + click_row(3) + quit,
                 .message = {"its name 'kalvorin.mod' is the name of a file the reader writes itself"},
                 .files_after = with_modules()});
    c.push_back({.name = "AttachmentTitleWithTerminalEscapes",
                 .build = with([](IssueFixture& issue) {
                     // Printed as it stands, this title would change the terminal window's title
                     // and break the message into two lines. The checks that count the lines and
                     // look for control bytes in EndsAsStated are what this case is for.
                     issue.set_row(0, 3, data::kind_attachment, "\x1b]2;PWN\x07\r\n", sh_program("exit 0\n"));
                 }),
                 .script = std::string(to_menu) + click_row(3) + quit,
                 .message = {"is not an 8.3 file name"},
                 .files_after = with_modules(),
                 .check = [](const std::filesystem::path&) {}});
    c.push_back({.name = "AttachedProgramNotAProgram",
                 .build = with([](IssueFixture& issue) {
                     // Without "#!" the system refuses the file with "Exec format error". The
                     // reader has to report that and not hand the file to a shell, as execvp
                     // would. A program that cannot start is no failure of the reader: it goes
                     // back to the menu and ends with 0.
                     const std::string text = "plain text, no program\n";
                     put_rows(issue, Bytes(text.begin(), text.end()));
                 }),
                 .script = std::string(to_menu) + click_row(3) + quit,
                 .exit_code = 0,
                 .files_after = with_modules({attachment}),
                 .events = {"run TESTPROG.RUN", "run failed: Cannot start TESTPROG.RUN: Exec format error", "run ended",
                            "mode 640x480", "exit 0"}});
    // A umask of 0111 takes every execute bit from new files: a mode of 0777 becomes 0666. Even
    // root may not start a file without any execute bit, so the case needs no other user.
    c.push_back({.name = "AttachedProgramWrittenWithoutRunPermission",
                 .build = with([](IssueFixture&) {}),
                 .script = std::string(to_menu) + click_row(3) + quit,
                 .exit_code = 0,
                 .files_after = with_modules({attachment}),
                 .events = {"run TESTPROG.RUN", "run failed: Cannot start TESTPROG.RUN: Permission denied", "run ended",
                            "mode 640x480", "exit 0"},
                 .run = {.umask = 0111}});
    // A title that names no file of the current folder: nothing is written anywhere.
    c.push_back({.name = "AttachmentTitleNamingTheFolderAbove",
                 .build = with([](IssueFixture& issue) {
                     // The check below looks for this file in the folder above, which other runs
                     // may share; one left over from before would make it fail. "../OUTSIDE.R" is
                     // the title cut to 12 characters, the length of an 8.3 name with its dot.
                     std::filesystem::remove(issue.folder().parent_path() / "OUTSIDE.R");
                     issue.set_row(0, 3, data::kind_attachment, "../OUTSIDE.RUN", sh_program("exit 0\n"));
                 }),
                 .script = std::string(to_menu) + click_row(3) + quit,
                 .message = {"its name '../OUTSIDE.RUN' is not an 8.3 file name"},
                 .files_after = with_modules(),
                 .check = [](const std::filesystem::path& folder) {
                     EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "OUTSIDE.R"));
                 }});
    c.push_back({.name = "AttachmentTitleBlank",
                 .build = with([](IssueFixture& issue) {
                     issue.set_row(0, 3, data::kind_attachment, "", sh_program("exit 0\n"));
                 }),
                 .script = std::string(to_menu) + click_row(3) + quit,
                 .message = {"its name '' is not an 8.3 file name"},
                 .files_after = with_modules()});
    return c;
}

// GoogleTest finds this function through the namespace of Case, so the two must stay together.
// Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class BadInput : public testing::TestWithParam<Case> {};

// Text that is no module, picture or attached program of these cases, so that any overwriting,
// even a partial one, shows in the comparison at the end.
const std::string kept_bytes = "an existing file that must keep these bytes\n";

// Builds the folder, runs the reader once and then compares the outcome from the outside in:
// signal and exit code, standard error, trace, folder. Most checks are EXPECTs, so that one wrong
// outcome reports everything that differs.
TEST_P(BadInput, EndsAsStated) {
    const Case& c = GetParam();
    IssueFixture issue("bad-input-" + c.name);
    // The build comes first because it writes the issue file and returns the words known only
    // then; the kept file is added to the finished folder.
    const std::vector<std::string> more_words = c.build(issue);
    if (!c.kept.empty()) test::write_bytes(issue.folder() / c.kept, Bytes(kept_bytes.begin(), kept_bytes.end()));
    // The permissions are taken away only after the bytes are written, since the write itself
    // would otherwise be refused to an ordinary user.
    if (c.kept_write_protected) {
        std::filesystem::permissions(issue.folder() / c.kept, std::filesystem::perms::owner_read |
                                                                  std::filesystem::perms::group_read |
                                                                  std::filesystem::perms::others_read);
    }
    // Permissions bind every user but root: as root the case runs as nobody, otherwise as itself.
    test::WatchedRunOptions run = c.run;
    run.as_nobody = c.run.as_nobody && geteuid() == 0;
    if (run.as_nobody) {
        // The reader has to create files here, so the folder is handed over once everything is in
        // it. If nobody still cannot run there, the case is skipped with the reason and not
        // counted as a failure.
        test::give_to_nobody(issue.folder());
        if (const auto reason = test::nobody_cannot_run_in(issue.folder())) {
            GTEST_SKIP() << "needs the user nobody: " << *reason;
        }
    }

    const test::WatchedRunResult result = test::run_watched(issue.folder(), c.script, run);
    // Asks the case and not the local copy: the attached program has taken the write permission
    // away whichever user ran it. Without giving it back, an ordinary user could not delete the
    // folder's entries afterwards.
    if (c.run.as_nobody) {
        std::filesystem::permissions(issue.folder(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    }

    EXPECT_EQ(result.signal, 0) << "ended by a signal";
    EXPECT_EQ(result.exit_code, c.exit_code) << result.standard_error;

    std::vector<std::string> words = c.message;
    words.insert(words.end(), more_words.begin(), more_words.end());
    // A run that ends well must be silent, and that includes the cases where the attached program
    // could not start: that message belongs on the text screen.
    if (c.exit_code == 0) {
        EXPECT_EQ(result.standard_error, "");
    } else {
        // Exactly one line feed means one line. The next check tests b >= 0 first because, where
        // char is signed, the UTF-8 bytes of a title such as 'Beköszöntő' are negative and would
        // otherwise count as control bytes.
        EXPECT_EQ(std::count(result.standard_error.begin(), result.standard_error.end(), '\n'), 1)
            << result.standard_error;
        // Nothing from the issue reaches the terminal raw: the only control byte is the line's end.
        EXPECT_TRUE(std::none_of(result.standard_error.begin(), result.standard_error.end(),
                                 [](char b) { return (b >= 0 && b < 0x20 && b != '\n') || b == 0x7F; }))
            << result.standard_error;
        // The name of the program that ran (vxplay) first, and each name once, never
        // "RO#44.EXE: RO#44.EXE: ...".
        EXPECT_EQ(result.standard_error.rfind("vxplay: ", 0), 0u) << result.standard_error;
        EXPECT_EQ(result.standard_error.find("RO#44.EXE: RO#44.EXE:"), std::string::npos) << result.standard_error;
        // Each piece is looked for on its own, in any place and order, so the table need not
        // repeat the whole sentence.
        for (const std::string& word : words) {
            EXPECT_NE(result.standard_error.find(word), std::string::npos) << "no \"" << word << "\" in "
                                                                            << result.standard_error;
        }
    }

    if (c.reader_started) {
        // These are ASSERTs because back() on an empty trace and the index size() - 2 on a single
        // event would read outside the vector.
        ASSERT_FALSE(result.trace.empty());
        // The orderly way out: text mode, then the exit with the case's code as the last event.
        EXPECT_EQ(result.trace.back(), "exit " + std::to_string(c.exit_code));
        ASSERT_GE(result.trace.size(), 2u);
        EXPECT_EQ(result.trace[result.trace.size() - 2], "mode text");
    } else {
        // The issue file was refused before the platform existed, so not even the change to text
        // mode may be in the trace.
        EXPECT_TRUE(result.trace.empty());
    }
    int at = 0;
    for (const std::string& event : c.events) {
        const int found = test::event_index(result.trace, event, at);
        EXPECT_GE(found, 0) << "no \"" << event << "\" after event " << at;
        // The next search begins behind the event just found, which makes the list an order and
        // not only a set: found at 4, the next one counts from 5 on. After a miss the position
        // stays, so the later events are still looked for.
        if (found >= 0) at = found + 1;
    }

    EXPECT_EQ(test::folder_entries(issue.folder()), c.files_after);
    if (!c.kept.empty()) {
        EXPECT_EQ(test::read_bytes(issue.folder() / c.kept), Bytes(kept_bytes.begin(), kept_bytes.end()))
            << c.kept << " was changed";
    }
    if (c.check) c.check(issue.folder());
}

// The name generator makes the case's name part of the test's name. GoogleTest accepts only
// letters, digits and underscores there and no name twice, so a new case needs a unique name
// without blanks; the same name also gives the case its own folder.
INSTANTIATE_TEST_SUITE_P(Table, BadInput, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<Case>& row) { return row.param.name; });

}  // namespace
}  // namespace vx
