// Save mode through vxplay: which rows are written under which names and with which bytes, what is
// ignored while it lasts, and a held button.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "support/fixture_content.h"
#include "support/issue_fixture.h"
#include "support/script_steps.h"
#include "support/vxplay_run.h"

namespace vx {
namespace {

using test::Bytes;
using test::IssueFixture;

using test::steps::open_menu;
// The same click enters save mode and leaves it, so the scripts below use it in pairs around the
// clicks under test.
const std::string floppy_disk = test::steps::floppy_disk;
const std::string right_arrow = test::steps::right_arrow;
// It ends the program only outside save mode, so a script has to leave save mode before it.
const std::string quit = test::steps::dos;

using test::steps::click_row;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// result instead of an exception, which then differs from the expected blob.
Bytes read_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Compares whole trace lines, so a longer line that merely contains the text is not counted.
int count_traced(const test::VxplayResult& result, const std::string& line) {
    return static_cast<int>(std::count(result.trace.begin(), result.trace.end(), line));
}

// Counts by the prefix VX44 in this folder only, not in subfolders, so an unexpected extra save
// shows up as well as a missing one.
int saved_files_in(const std::filesystem::path& folder) {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) n += entry.path().filename().string().rfind("VX44", 0) == 0;
    return n;
}

TEST(SaveMode, WritesArticlesAndPicturesUnderTheirEntryNumbers) {
    struct Case {
        int page, row;
        std::uint8_t kind;
        Bytes blob;
        const char* file;
    };
    // The number in the file name is page * 36 + row, with both counted from 0: page 1, row 5
    // gives 41, and page 5, row 35 gives 215. Articles carry it as the extension, pictures inside
    // the name.
    const std::vector<Case> cases = {
        {0, 2, data::kind_article, test::article_text({"Elso sor", "", "Harmadik sor"}), "VX44TEXT.002"},
        {0, 4, data::kind_picture, test::make_test_picture(), "VX44G004.PCX"},
        {1, 5, data::kind_article, test::article_text({"A masodik oldalrol"}), "VX44TEXT.041"},
        {5, 35, data::kind_picture, test::make_pcx(640, 480, [](int x, int y) { return static_cast<std::uint8_t>(x ^ y); },
                                                   [](int i) { return static_cast<std::uint32_t>(i * 0x010101); }),
         "VX44G215.PCX"},
    };
    IssueFixture issue("save-numbers");
    for (const Case& c : cases) issue.set_row(c.page, c.row, c.kind, "ENTRY", c.blob);
    issue.write();

    // Pages turned inside save mode: the page stays turned when the next row is clicked.
    std::string script = std::string(open_menu) + floppy_disk;
    // The counter lives across the cases because the page stays turned, so the cases must be
    // listed by rising page. The right arrow is clicked 0, 0, 1 and 4 times before the four rows.
    int page = 0;
    for (const Case& c : cases) {
        for (; page < c.page; ++page) script += right_arrow;
        script += click_row(c.row);
    }
    script += std::string(floppy_disk) + quit;
    const auto result = test::run_vxplay(issue.folder(), script);
    ASSERT_EQ(result.exit_code, 0) << result.standard_error;

    for (const Case& c : cases) {
        // The file must equal the stored blob byte for byte: an article is not converted on the
        // way, nor a picture encoded anew.
        EXPECT_EQ(read_bytes(issue.folder() / c.file), c.blob) << c.file;
        EXPECT_EQ(count_traced(result, std::string("create ") + c.file), 1) << c.file;
    }
    EXPECT_EQ(saved_files_in(issue.folder()), 4);
}

TEST(SaveMode, SavingAgainReplacesTheFileWhole) {
    const Bytes article = test::article_text({"Rovid cikk"});
    IssueFixture issue("save-twice");
    issue.set_row(0, 2, data::kind_article, "ARTICLE", article);
    issue.write();
    {
        // A longer file of the same name from before.
        std::ofstream old(issue.folder() / "VX44TEXT.002", std::ios::binary);
        // Far longer than the article, so a save that did not cut the old file would leave a tail
        // of x behind and fail the comparison. The inner block closes the stream, which puts the
        // bytes on disk before the player starts.
        old << std::string(5000, 'x');
    }
    const auto result = test::run_vxplay(issue.folder(), std::string(open_menu) + floppy_disk + click_row(2) +
                                                             click_row(2) + floppy_disk + quit);
    ASSERT_EQ(result.exit_code, 0) << result.standard_error;
    EXPECT_EQ(count_traced(result, "create VX44TEXT.002"), 2);
    EXPECT_EQ(read_bytes(issue.folder() / "VX44TEXT.002"), article);
    EXPECT_EQ(saved_files_in(issue.folder()), 1);  // no temporary file left beside it
}

TEST(SaveMode, InertRowsTheAttachmentAndTheOtherButtonsDoNothing) {
    IssueFixture issue("save-ignored");
    issue.set_row(0, 0, data::kind_inert, "INERT");
    issue.set_row(0, 1, data::kind_attachment, "NEVERRUN.RUN", Bytes{'#', '!', '/', 'b', 'a', 'd'});
    issue.write();
    // The right arrow is missing from this list because it does work in save mode. Row 20 was
    // never set, which makes it the empty one.
    const std::string ignored = click_row(0) + click_row(1) + click_row(20) +  // inert, attachment, empty
                                "click 160 450\n"                              // up arrow
                                "click 240 450\n" +                            // headphones
                                test::steps::dos +                             // DOS
                                "click 500 450\n"                              // wide button
                                "click 10 450\n"                               // no button
                                "click 40 450\n";                              // left arrow on page 1
    // The two shots leave markers in the trace, and what lies between them is the effect of the
    // ignored clicks alone.
    const auto result = test::run_vxplay(issue.folder(), std::string(open_menu) + floppy_disk + "shot in.png\n" +
                                                             ignored + "shot still-in.png\n" + floppy_disk + quit);
    ASSERT_EQ(result.exit_code, 0) << result.standard_error;
    const int from = test::trace_index(result, "shot in.png");
    const int to = test::trace_index(result, "shot still-in.png");
    // If the markers were not in this order, the loop below would run over nothing and the test
    // would pass without a check.
    ASSERT_GT(to, from);
    // Nothing but the cursor moved: no redraw, no file, no run.
    std::vector<std::string> other_events;
    for (int i = from; i < to; ++i) {
        const std::string& event = result.trace[static_cast<std::size_t>(i)];
        const bool cursor_only = event.rfind("mouse", 0) == 0 || event.rfind("bank", 0) == 0 || event.rfind("shot", 0) == 0;
        if (!cursor_only) other_events.push_back(event);
    }
    // Comparing with an empty vector, rather than asking for emptiness, prints the stray events
    // when it fails.
    EXPECT_EQ(other_events, std::vector<std::string>{});
    EXPECT_FALSE(test::traced(result, "create VX44"));
    EXPECT_FALSE(test::traced(result, "create NEVERRUN.RUN"));
    EXPECT_FALSE(test::traced(result, "run "));
    EXPECT_FALSE(std::filesystem::exists(issue.folder() / "NEVERRUN.RUN"));
    // The DOS button ended the program only after save mode was left.
    EXPECT_GT(test::trace_index(result, "mouse hide"), to);
}

TEST(SaveMode, AHeldButtonSavesAgainAfterEachExtraction) {
    IssueFixture issue("save-held");
    issue.set_row(0, 2, data::kind_article, "ARTICLE", test::article_text({"Tartott gomb"}));
    issue.write();
    // Row 2 covers y 112 + 2 * 16 = 144 to 159, so (100, 148) lies on it. The button goes down
    // once and stays down for ten frames, so every save after the first comes from the held state,
    // not from a new press.
    const auto result = test::run_vxplay(issue.folder(), std::string(open_menu) + floppy_disk +
                                                             "move 100 148\ndown\nframes 10\nup\n" + floppy_disk + quit);
    ASSERT_EQ(result.exit_code, 0) << result.standard_error;
    // A lower bound only: the test does not fix how many saves fit into the ten frames.
    EXPECT_GE(count_traced(result, "create VX44TEXT.002"), 3);
}

}  // namespace
}  // namespace vx
