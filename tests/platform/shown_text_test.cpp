// The text the reader tells the platform it shows (for copying) is the page as drawn, in UTF-8.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "archive/archive.h"
#include "support/reader_fixture.h"
#include "viewers/text_reader.h"

namespace vx {
namespace {

void load_article(Reader& r, const std::string& bytes) {
    auto& buffer = r.archive.work_buffer;
    std::copy(bytes.begin(), bytes.end(), buffer.begin() + archive::work_data_offset);
    buffer[archive::work_data_offset + bytes.size()] = 0xFF;  // as extraction leaves it
}

TEST(ShownText, PagesAsDrawnWithTheLastUnendedLineLeftOut) {
    test::ReaderFixture f;
    std::string article;
    for (int i = 1; i <= 22; ++i) article += "Line " + std::to_string(i) + "\r\n";
    article += "\x93r\x96lt \x8F" "brah\xA0m\r\nnot ended";  // őrült Ábrahám
    load_article(f.r(), article);
    viewers::paginate(f.r());
    std::string first;
    for (int i = 1; i <= 20; ++i) first += "Line " + std::to_string(i) + "\n";
    EXPECT_EQ(viewers::page_as_text(f.r(), 0), first);
    EXPECT_EQ(viewers::page_as_text(f.r(), 1), "Line 21\nLine 22\n\u0151r\u0171lt \u00C1brah\u00E1m\n");
    // Drawing a page turns its CRs into 0s: the text stays the same.
    viewers::draw_page(f.r());
    EXPECT_EQ(viewers::page_as_text(f.r(), 0), first);
}

}  // namespace
}  // namespace vx
