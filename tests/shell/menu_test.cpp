// The menu screen: page turns, the header's page digit, the credits, rows that do nothing.
#include <gtest/gtest.h>

#include <string>

#include "support/issue_fixture.h"
#include "support/screen_compare.h"
#include "support/script_steps.h"
#include "support/vxplay_run.h"

namespace vx {
namespace {

using test::IssueFixture;

using test::steps::open_menu;
const std::string left_arrow = test::steps::left_arrow;
const std::string right_arrow = test::steps::right_arrow;

// Trace events between two shots that would mean a redraw.
int redraw_events_between(const test::VxplayResult& r, const std::string& from, const std::string& to) {
    // The range runs from the first shot's entry up to, but not including, the second's. A
    // negative start index skips the loop and gives 0, so a zero count means something only if the
    // first shot was taken.
    const int a = test::trace_index(r, "shot " + from);
    const int b = test::trace_index(r, "shot " + to);
    int n = 0;
    for (int i = a; i >= 0 && i < b; ++i) {
        const std::string& e = r.trace[static_cast<std::size_t>(i)];
        // rfind with position 0 can match only at the start, so this is a prefix test; the bool
        // adds 0 or 1.
        n += e.rfind("dac", 0) == 0 || e.rfind("refresh", 0) == 0;
    }
    return n;
}

// Pages and rows are counted from 0 here while the titles count from 1: page index 5 carries "
// PAGE 6". All rows set are inert, so clicks on them should open nothing.
IssueFixture six_pages(const std::string& name) {
    IssueFixture issue(name);
    for (int page = 0; page < 6; ++page) {
        issue.set_row(page, 0, data::kind_inert, " PAGE " + std::to_string(page + 1));
        issue.set_row(page, 1, data::kind_inert, std::string(31, '='));
    }
    // 31 characters in the left column's last row of page 1: they end at column 34.
    issue.set_row(0, 17, data::kind_inert, std::string(31, 'M'));
    // The fixture has to be written after its rows are set and before run_vxplay is given its
    // folder.
    issue.write();
    return issue;
}

TEST(Menu, ArrowsTurnPagesAndDoNothingAtAllOnTheFirstAndLastPage) {
    IssueFixture issue = six_pages("menu-pages");
    std::string script = std::string(open_menu) + "shot p1.png\n" + left_arrow + "shot p1-again.png\n";
    // Five turns lead from page 1 to page 6; the extra one in the next line is the turn that must
    // do nothing.
    for (int i = 0; i < 5; ++i) script += right_arrow;
    script += "shot p6.png\n" + std::string(right_arrow) + "shot p6-again.png\n" + test::steps::dos;
    const auto result = test::run_vxplay(issue.folder(), script);
    ASSERT_EQ(result.exit_code, 0) << result.standard_error;
    EXPECT_EQ(redraw_events_between(result, "p1.png", "p1-again.png"), 0);
    EXPECT_EQ(redraw_events_between(result, "p6.png", "p6-again.png"), 0);
    const auto p1 = test::read_shot(issue.folder(), "p1.png");
    const auto p6 = test::read_shot(issue.folder(), "p6.png");
    // The two regions differ only in their right edge, 607 against 575. Together the checks place
    // the difference in x 576 to 607, which is columns 72 to 75 at 8 pixels a column.
    EXPECT_FALSE(test::same_region(p1, p6, {256, 80, 607, 95}));  // the header's page digit
    EXPECT_TRUE(test::same_region(p1, p6, {256, 80, 575, 95}));   // ... and only the digit differs
}

TEST(Menu, TitleOfThirtyOneCharactersEndsAtColumn34) {
    IssueFixture issue = six_pages("menu-long-title");
    const auto result = test::run_vxplay(issue.folder(), std::string(open_menu) + "shot p1.png\n" + test::steps::dos);
    ASSERT_EQ(result.exit_code, 0) << result.standard_error;
    const auto p1 = test::read_shot(issue.folder(), "p1.png");
    // The 6-bit DAC level 59 widens to 8 bits as 59 * 4 + 59 / 16 = 236 + 3 = 239, or 0xEF.
    const std::uint32_t grey = 0xEFEFEF;  // 0xFD, (59, 59, 59)
    // Character cells are 8 by 16 pixels: x 272 / 8 is column 34 and y 384 / 16 is row 24. One
    // grey pixel is enough, as a glyph does not fill its cell.
    EXPECT_GT(test::count_colour(p1, {272, 384, 279, 399}, grey), 0);  // column 34, row 24
    EXPECT_EQ(test::count_colour(p1, {280, 384, 351, 399}, grey), 0);  // columns 35..43 stay empty
}

TEST(Menu, CreditsCloseOnAnyClickAndTheSamePageComesBack) {
    IssueFixture issue("menu-credits");
    issue.set_credits_line(0, "CREDITS FIXTURE");
    issue.set_row(1, 0, data::kind_inert, " SECOND PAGE");
    issue.write();
    // The middle way of closing is the same step that ends the scripts. Here a shot follows it, so
    // it must close just the credits and leave the program running.
    for (const std::string& close : {std::string("click 5 5\n"), test::steps::dos, std::string("click 100 450\n")}) {
        // The credits are opened from the second page, so a return to the first page would show up
        // as a difference.
        const auto result = test::run_vxplay(issue.folder(), std::string(open_menu) + right_arrow + "shot before.png\n" +
                                                                 "click 500 450\nshot credits.png\n" + close +
                                                                 "shot after.png\n" + test::steps::dos);
        ASSERT_EQ(result.exit_code, 0) << result.standard_error;
        const auto before = test::read_shot(issue.folder(), "before.png");
        // Proves that the click did open the credits; without it the next check would also pass if
        // nothing had happened at all.
        EXPECT_FALSE(test::same_region(before, test::read_shot(issue.folder(), "credits.png"), test::text_panel));
        EXPECT_TRUE(test::same_region(before, test::read_shot(issue.folder(), "after.png"), test::text_panel)) << close;
    }
}

TEST(Menu, InertRowsAndTheUpArrowChangeNothing) {
    IssueFixture issue = six_pages("menu-inert");
    // Title row 17 is drawn at y 384, so row 0 is at y 112, where the first click lands. The
    // second, at y 300, falls on row 11, which six_pages does not set.
    const auto result = test::run_vxplay(issue.folder(), std::string(open_menu) +
                                                             "shot a.png\nclick 100 112\nclick 100 300\nclick 320 200\n"
                                                             "click 160 450\nclick 10 450\nshot b.png\n" + test::steps::dos);
    ASSERT_EQ(result.exit_code, 0) << result.standard_error;
    // The trace is compared, not the pixels, so even a redraw that ends in the same picture would
    // fail.
    EXPECT_EQ(redraw_events_between(result, "a.png", "b.png"), 0);
}

}  // namespace
}  // namespace vx
