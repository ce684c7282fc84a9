// A tour of a small issue read twice through vxplay, once with the mouse and once with keys and the
// wheel alone: every screen comes out the same, pixel for pixel, cursor included, and save mode writes
// the same file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/fixture_content.h"
#include "support/issue_fixture.h"
#include "support/script_steps.h"
#include "support/vxplay_run.h"

namespace vx {
namespace {

using test::IssueFixture;

void write_issue(IssueFixture& issue) {
    issue.set_row(0, 0, data::kind_inert, " FIRST PAGE");
    issue.set_row(0, 1, data::kind_inert, std::string(31, '='));
    std::vector<std::string> lines;
    for (int i = 1; i <= 25; ++i) lines.push_back("Line " + std::to_string(i) + " of the article");
    issue.set_row(0, 2, data::kind_article, "An article of two pages", test::article_text(lines));
    issue.set_row(0, 3, data::kind_picture, "A picture", test::make_test_picture());
    issue.set_row(1, 0, data::kind_inert, " SECOND PAGE");
    issue.write();
}

// Where the row keys put the pointer: the right end of a left-column row, in the cell after its title.
std::string at_row(int row) { return std::to_string(281) + " " + std::to_string(119 + 16 * row); }

// The mouse: each click, then the pointer back where the keys leave it.
const std::string by_mouse =
    test::steps::open_menu +
    "move " + at_row(2) + "\nshot menu.png\n"
    "click " + at_row(2) + "\nshot page-1.png\n"
    "click 100 450\nmove " + at_row(2) + "\nshot page-2.png\n"
    "click 40 450\nmove " + at_row(2) + "\nshot page-1-again.png\n"
    "click 100 450\nmove " + at_row(2) + "\nshot page-2-again.png\n"
    "click 160 450\nmove " + at_row(2) + "\nshot menu-again.png\n"
    "move " + at_row(3) + "\nclick " + at_row(3) + "\nshot picture.png\n"
    "click 160 450\nshot menu-after-picture.png\n"
    "click 530 450\nmove " + at_row(3) + "\nshot credits.png\n"
    "click 160 450\nmove " + at_row(3) + "\n"
    "click 246 450\nmove " + at_row(3) + "\nshot music-menu.png\n"
    "click 246 450\nmove " + at_row(3) + "\nshot menu-after-music.png\n"
    "click 300 450\nmove 32 119\nmove " + at_row(2) + "\nclick " + at_row(2) + "\n"
    "click 300 450\nshot after-save.png\n"
    "click 100 450\nmove 299 450\nshot page-2-of-menu.png\n" +
    test::steps::dos;

// The same with keys and the wheel alone. After the title the driver's reset leaves the pointer on
// row 0 of the left column, a heading; Down skips the rule under it.
const std::string by_keys =
    "key n\nkey 0\nkey space\n"
    "key down\nshot menu.png\n"
    "key enter\nshot page-1.png\n"
    "key pgdn\nshot page-2.png\n"
    "key pgup\nshot page-1-again.png\n"
    "wheel-down\nshot page-2-again.png\n"
    "key esc\nshot menu-again.png\n"
    "key down\nkey enter\nshot picture.png\n"
    "key esc\nshot menu-after-picture.png\n"
    "key c\nshot credits.png\n"
    "key backspace\n"
    "key m\nshot music-menu.png\n"
    "key m\nshot menu-after-music.png\n"
    "key s\nkey tab\nkey down\nkey down\nkey enter\n"
    "key s\nshot after-save.png\n"
    "key right\nshot page-2-of-menu.png\n"
    "key ctrl-q\n";

TEST(KeyboardTour, EveryScreenIsTheOneTheMouseShows) {
    IssueFixture mouse_issue("keys-tour-mouse");
    IssueFixture keys_issue("keys-tour-keys");
    write_issue(mouse_issue);
    write_issue(keys_issue);
    const auto mouse = test::run_vxplay(mouse_issue.folder(), by_mouse);
    ASSERT_EQ(mouse.exit_code, 0) << mouse.standard_error;
    const auto keys = test::run_vxplay(keys_issue.folder(), by_keys);
    ASSERT_EQ(keys.exit_code, 0) << keys.standard_error;

    const char* shots[] = {"menu", "page-1", "page-2", "page-1-again", "page-2-again", "menu-again", "picture",
                           "menu-after-picture", "credits", "music-menu", "menu-after-music", "after-save",
                           "page-2-of-menu"};
    for (const char* name : shots) {
        const auto a = test::read_shot(mouse_issue.folder(), std::string(name) + ".png");
        const auto b = test::read_shot(keys_issue.folder(), std::string(name) + ".png");
        EXPECT_EQ(a.width, b.width) << name;
        EXPECT_TRUE(a.pixels == b.pixels) << name;
    }
    // The screens differ from each other: the comparison above sees each one.
    EXPECT_FALSE(test::read_shot(keys_issue.folder(), "page-1.png").pixels ==
                 test::read_shot(keys_issue.folder(), "page-2.png").pixels);
    EXPECT_TRUE(std::filesystem::exists(mouse_issue.folder() / "VX44TEXT.002"));
    EXPECT_TRUE(std::filesystem::exists(keys_issue.folder() / "VX44TEXT.002"));
}

// A page of headings, blank rows and entries in both columns: the row keys stop at the entries only,
// the pointer standing exactly where the mouse puts it for each of them.
TEST(KeyboardTour, RowKeysStopAtTheEntriesOfTheMenuPage) {
    auto write = [](IssueFixture& issue) {
        issue.set_row(0, 0, data::kind_inert, " HEADING");
        issue.set_row(0, 1, data::kind_inert, std::string(31, '-'));
        issue.set_row(0, 3, data::kind_article, "First article", test::article_text({"One"}));
        issue.set_row(0, 5, data::kind_inert, " ANOTHER HEADING");
        issue.set_row(0, 6, data::kind_picture, "A picture", test::make_test_picture());
        issue.set_row(0, 18, data::kind_inert, " RIGHT HEADING");
        issue.set_row(0, 20, data::kind_article, "Second article", test::article_text({"Two"}));
        issue.set_row(1, 0, data::kind_inert, " PAGE TWO");
        issue.set_row(1, 4, data::kind_article, "Third article", test::article_text({"Three"}));
        issue.write();
    };
    IssueFixture mouse_issue("keys-rows-mouse");
    IssueFixture keys_issue("keys-rows-keys");
    write(mouse_issue);
    write(keys_issue);
    // Where the keys put the pointer on a row: the cell after its title's right end.
    auto at = [](int row) {
        const int x = row < 18 ? 281 : 601;
        return std::to_string(x) + " " + std::to_string(119 + 16 * (row % 18));
    };
    const std::string rows_by_mouse = test::steps::open_menu +
        "move " + at(3) + "\nshot 1.png\nmove " + at(6) + "\nshot 2.png\nmove " + at(20) + "\nshot 3.png\n"
        "move " + at(3) + "\nshot 4.png\nmove " + at(20) + "\nshot 5.png\nmove " + at(3) + "\nshot 6.png\n"
        "move " + at(6) + "\nshot 7.png\nclick 100 450\nmove " + at(6) + "\nmove " + at(4) + "\nshot 8.png\n"
        "click " + at(4) + "\nshot 9.png\nclick 160 450\n" + test::steps::dos;
    const std::string rows_by_keys = test::steps::open_menu +
        "key down\nshot 1.png\nkey down\nshot 2.png\nkey down\nshot 3.png\n"
        "key down\nshot 4.png\nkey up\nshot 5.png\nkey tab\nshot 6.png\n"
        "key down\nshot 7.png\nkey right\nkey down\nshot 8.png\n"
        "key enter\nshot 9.png\nkey esc\nkey ctrl-q\n";
    const auto mouse = test::run_vxplay(mouse_issue.folder(), rows_by_mouse);
    ASSERT_EQ(mouse.exit_code, 0) << mouse.standard_error;
    const auto keys = test::run_vxplay(keys_issue.folder(), rows_by_keys);
    ASSERT_EQ(keys.exit_code, 0) << keys.standard_error;
    for (int i = 1; i <= 9; ++i) {
        const std::string name = std::to_string(i) + ".png";
        EXPECT_TRUE(test::read_shot(mouse_issue.folder(), name).pixels == test::read_shot(keys_issue.folder(), name).pixels) << name;
    }
    // The pointer stands somewhere else in each of the first three: the comparison sees where.
    EXPECT_FALSE(test::read_shot(keys_issue.folder(), "1.png").pixels == test::read_shot(keys_issue.folder(), "2.png").pixels);
    EXPECT_FALSE(test::read_shot(keys_issue.folder(), "2.png").pixels == test::read_shot(keys_issue.folder(), "3.png").pixels);
}

// In the music menu the row keys move over its three lines (off, module 1, module 2), whatever entries
// the menu page behind the box has, and Enter chooses the line: each choice is seen in the trace as the
// module loaded or stopped.
TEST(KeyboardTour, TheMusicMenuIsUsedByKeys) {
    IssueFixture issue("keys-music-menu");
    for (int row = 0; row < 4; ++row) {
        issue.set_row(0, row, data::kind_article, "Article " + std::to_string(row), test::article_text({"Text"}));
    }
    issue.set_row(0, 20, data::kind_article, "Right article", test::article_text({"Right"}));
    issue.write();
    const std::string script =
        "key i\nkey 1\nkey 2\nkey 3\nkey 0\nframes 300\nclick 320 240\n"  // with music, to the menu
        "key down\nkey m\n"                      // the pointer on the first entry, then the music menu
        "key down\nkey enter\n"                  // off
        "key down\nkey enter\n"                  // module 1
        "key down\nkey enter\n"                  // module 2
        "key down\nkey enter\n"                  // round to off
        "key up\nkey enter\n"                    // back to module 2
        "key tab\nkey enter\n"                   // on round to off
        "key tab\nkey enter\n"                   // module 1
        "key m\nkey ctrl-q\n";
    const auto run = test::run_vxplay(issue.folder(), script);
    ASSERT_EQ(run.exit_code, 0) << run.standard_error;
    // After module 1 starts under the title picture; a line stops the module playing before the next
    // one loads, and the way out stops the last one.
    std::vector<std::string> choices;
    bool title_module_started = false;
    for (const std::string& event : run.trace) {
        if (!title_module_started) {
            title_module_started = event == "module load RO#44_1.MOD";
            continue;
        }
        if (event.starts_with("module load ")) choices.push_back(event.substr(12));
        if (event == "module stop") choices.push_back("stop");
    }
    const std::vector<std::string> expected = {"stop", "RO#44_1.MOD", "stop", "RO#44_2.MOD", "stop",
                                               "RO#44_2.MOD", "stop", "RO#44_1.MOD", "stop"};
    EXPECT_EQ(choices, expected);
}

}  // namespace
}  // namespace vx
