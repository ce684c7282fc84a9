// The text reader as a user sees it: an article's pages are compared with articles that hold just
// what that page should show, so each case checks the page breaks, the line ends and what is drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/issue_fixture.h"
#include "support/screen_compare.h"
#include "support/script_steps.h"
#include "support/vxplay_run.h"

namespace vx {
namespace {

using test::article_text;
using test::Bytes;
using test::IssueFixture;

using test::steps::open_menu;
// The click and the set_row(0, 2, ...) calls below must name the same menu row. If one moves
// alone, the steps open an empty row instead of the article.
constexpr const char* open_row_2 = "click 100 152\n";  // left column, row 2
const std::string next_page = test::steps::right_arrow;
const std::string previous_page = test::steps::left_arrow;

std::vector<std::string> numbered_lines(int count, int first = 1) {
    std::vector<std::string> lines;
    for (int i = first; i < first + count; ++i) lines.push_back("Line " + std::to_string(i) + " of the article.");
    return lines;
}

// Opens `article` from row 2, runs `steps` and takes the named shots; returns the run's result.
test::VxplayResult read_article(const std::string& name, const Bytes& article, const std::string& steps) {
    // The name becomes the fixture's folder, where shot() later looks for the pictures. Two
    // articles read under one name would share that folder, so each call needs its own.
    IssueFixture issue(name);
    issue.set_row(0, 2, data::kind_article, "Fixture article", article);
    issue.write();
    // The dos steps come last and run while the article is still open, so a run needs no step back
    // to the menu to end. Shots must therefore be part of `steps`.
    return test::run_vxplay(issue.folder(), std::string(open_menu) + open_row_2 + steps + test::steps::dos);
}

// Works only after read_article has run with the same fixture name and a shot step for this file.
platform::PngPicture shot(const std::string& fixture, const std::string& file) {
    return test::read_shot(std::filesystem::path(VX_TEST_TMP) / fixture, file);
}

// The first page of an article holding exactly `lines`.
platform::PngPicture first_page_of(const std::string& name, const Bytes& article) {
    // This is a complete run of the player on an issue of its own, so the expected picture comes
    // from the same drawing code as the tested one. EXPECT is used because gtest's ASSERT macros
    // cannot stand in a function that returns a value.
    const auto result = read_article(name, article, "shot page.png\n");
    EXPECT_EQ(result.exit_code, 0) << result.standard_error;
    return shot(name, "page.png");
}

TEST(TextReader, PageBreaksFallAfterEveryTwentiethLine) {
    struct Case {
        int lines;
        int pages;  // how many a right arrow reaches
    };
    for (const Case c : {Case{19, 1}, Case{20, 2}, Case{21, 2}, Case{40, 3}}) {
        const std::string name = "reader-breaks-" + std::to_string(c.lines);
        // Three arrows and four shots: the longest case has 3 pages, so even there the last arrow
        // is clicked with no page left to reach.
        const auto result = read_article(name, article_text(numbered_lines(c.lines)),
                                         "shot 1.png\n" + std::string(next_page) + "shot 2.png\n" + next_page +
                                             "shot 3.png\n" + next_page + "shot 4.png\n");
        ASSERT_EQ(result.exit_code, 0) << result.standard_error;
        // The last page stays when the right arrow is clicked again.
        for (int page = 1; page <= 4; ++page) {
            // Past the end the shot is held against the last page's shot. With 19 lines shots 2, 3
            // and 4 must equal shot 1; with 40 lines shot 4 must equal shot 3.
            const bool beyond = page > c.pages;
            const auto a = shot(name, std::to_string(page) + ".png");
            const auto b = shot(name, std::to_string(beyond ? c.pages : page) + ".png");
            EXPECT_TRUE(test::same_region(a, b, test::text_panel)) << c.lines << " lines, page " << page;
        }
        // What each page shows: the lines that belong to it, drawn from row 5.
        for (int page = 1; page <= c.pages; ++page) {
            const int first = (page - 1) * 20 + 1;
            const int count = std::min(20, c.lines - first + 1);
            const auto expected = first_page_of(name + "-expected-" + std::to_string(page),
                                                article_text(numbered_lines(count, first)));
            EXPECT_TRUE(test::same_region(shot(name, std::to_string(page) + ".png"), expected, test::text_panel))
                << c.lines << " lines, page " << page;
        }
    }
}

TEST(TextReader, EmptyArticleShowsOneEmptyPageAndTheArrowsDoNothing) {
    // The article has no bytes at all, not even the end mark 26.
    const auto result = read_article("reader-empty", Bytes{}, "shot page.png\n" + std::string(next_page) +
                                                                  previous_page + "shot after.png\n");
    ASSERT_EQ(result.exit_code, 0) << result.standard_error;
    const auto page = shot("reader-empty", "page.png");
    EXPECT_EQ(test::count_colour(page, test::text_panel, test::text_yellow), 0);
    // No fade and no redraw between the two shots.
    const int before = test::trace_index(result, "shot page.png");
    const int after = test::trace_index(result, "shot after.png");
    // If the shots were not in this order, the loop below would run zero times and pass without
    // checking anything.
    ASSERT_LT(before, after);
    for (int i = before; i < after; ++i) {
        const std::string& event = result.trace[static_cast<std::size_t>(i)];
        // rfind with position 0 matches only at the start of the event, so a result of 0 means
        // that the event begins with this word.
        EXPECT_NE(event.rfind("dac", 0), 0u) << event;
        EXPECT_NE(event.rfind("refresh", 0), 0u) << event;
    }
}

TEST(TextReader, LastLineWithoutCarriageReturnIsNotDrawn) {
    Bytes article = article_text({"First line.", "Second line."}, false);
    const std::string tail = "A last line that runs into the end mark.";
    article.insert(article.end(), tail.begin(), tail.end());
    // The end mark follows the tail directly, with no CR LF between them. The page must then equal
    // the two-line article, so the tail is dropped whole and not cut short.
    article.push_back(26);
    EXPECT_TRUE(test::same_region(first_page_of("reader-no-cr", article),
                                  first_page_of("reader-no-cr-expected", article_text({"First line.", "Second line."})),
                                  test::text_panel));
}

TEST(TextReader, LineLongerThanTheRowWrapsToColumnZeroUnderTheNextLine) {
    // Columns 4 to 79 take 76 of the 80 letters, and the other 4 go on at column 0 of the next
    // row.
    const std::string long_line(80, 'W');  // from column 4 it reaches past column 79
    const auto page = first_page_of("reader-wrap", article_text({long_line, "next"}));
    // Row 6 (y 96..111) holds the wrapped end of the long line at columns 0..3 and "next" from column 4.
    EXPECT_GT(test::count_colour(page, {0, 96, 31, 111}, test::text_yellow), 0);
    // A column is 8 pixels wide, so x 32..63 is columns 4 to 7, just the four letters of "next".
    EXPECT_GT(test::count_colour(page, {32, 96, 63, 111}, test::text_yellow), 0);
    // The counter-check: 76 letters end exactly at column 79, so nothing may appear at the start
    // of row 6.
    const auto unwrapped = first_page_of("reader-wrap-expected", article_text({std::string(76, 'W')}));
    EXPECT_EQ(test::count_colour(unwrapped, {0, 96, 31, 111}, test::text_yellow), 0);
}

TEST(TextReader, TabIsDrawnAsItsGlyph) {
    const auto with_tab = first_page_of("reader-tab", article_text({"\tX"}));
    const auto with_blank = first_page_of("reader-tab-blank", article_text({" X"}));
    // This is the cell of the article's first character: column 4 of row 5. A tab treated as
    // spacing would leave it without yellow, as the blank does in the second article.
    EXPECT_GT(test::count_colour(with_tab, {32, 80, 39, 95}, test::text_yellow), 0);
    EXPECT_EQ(test::count_colour(with_blank, {32, 80, 39, 95}, test::text_yellow), 0);
}

TEST(TextReader, PageDrawnAgainLooksAsTheFirstTime) {
    // 30 lines make two pages, so the first arrow really leaves page 1 and the second one has to
    // draw it anew.
    const auto result = read_article("reader-again", article_text(numbered_lines(30)),
                                     "shot first.png\n" + std::string(next_page) + previous_page + "shot again.png\n");
    ASSERT_EQ(result.exit_code, 0) << result.standard_error;
    EXPECT_TRUE(test::same_region(shot("reader-again", "first.png"), shot("reader-again", "again.png"), test::text_panel));
}

TEST(TextReader, ArticleFarLongerThanFiftyPagesCanBeReadToItsEnd) {
    const int lines = 1210;  // 61 pages
    std::string steps;
    for (int i = 0; i < 60; ++i) steps += next_page;
    const auto result = read_article("reader-long", article_text(numbered_lines(lines)), steps + "shot last.png\n");
    ASSERT_EQ(result.exit_code, 0) << result.standard_error;
    const auto expected = first_page_of("reader-long-expected", article_text(numbered_lines(10, 1201)));
    EXPECT_TRUE(test::same_region(shot("reader-long", "last.png"), expected, test::text_panel));
}

TEST(TextReader, BackReturnsToTheMenuAndDosQuitsFromInsideTheReader) {
    IssueFixture issue("reader-back");
    issue.set_row(0, 2, data::kind_article, "Fixture article", article_text({"Hello"}));
    issue.write();
    // The pointer rests at 630 470 for the first shot and at 160 450, where the last click was,
    // for the second. The two panels can match only if neither position changes what the panel
    // shows.
    const auto back = test::run_vxplay(issue.folder(), std::string(open_menu) + "move 630 470\nshot menu.png\n" + open_row_2 +
                                                           "click 160 450\nshot back.png\n" + test::steps::dos);
    ASSERT_EQ(back.exit_code, 0) << back.standard_error;
    EXPECT_TRUE(test::same_region(test::read_shot(issue.folder(), "menu.png"), test::read_shot(issue.folder(), "back.png"),
                                  test::text_panel));
    // The second run never leaves the article: the dos steps follow the click that opened it.
    const auto quit = test::run_vxplay(issue.folder(), std::string(open_menu) + open_row_2 + test::steps::dos);
    EXPECT_EQ(quit.exit_code, 0) << quit.standard_error;
    EXPECT_TRUE(test::traced(quit, "exit 0"));
}

}  // namespace
}  // namespace vx
