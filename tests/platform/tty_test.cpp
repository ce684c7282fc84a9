// DOS string output on the text screen: CR, LF, scrolling, the "$" end.
#include <gtest/gtest.h>

#include <string>

#include "support/reader_fixture.h"
#include "support/text_rows.h"

namespace vx {
namespace {

using test::ReaderFixture;

using test::row_text;

TEST(DosPrint, StopsAtTheDollarSign) {
    ReaderFixture f;
    // The cursor ends at column 2, just behind "b": neither the "$" nor the text after it takes a
    // cell.
    f.pc.dos_print("ab$cd");
    EXPECT_EQ(row_text(f.pc.vga(), 0), "ab");
    EXPECT_EQ(f.pc.vga().cursor_column(), 2);
}

TEST(DosPrint, CarriageReturnGoesToColumnZeroAndLineFeedOneRowDown) {
    ReaderFixture f;
    // "first" ends at column 5, so "second" starts there one row down. The CR then moves to column
    // 0 without erasing, and X replaces only the blank cell in front.
    f.pc.dos_print("first\nsecond\rX$");  // LF alone keeps the column
    EXPECT_EQ(row_text(f.pc.vga(), 0), "first");
    EXPECT_EQ(row_text(f.pc.vga(), 1), "X    second");
    EXPECT_EQ(f.pc.vga().cursor_row(), 1);
    EXPECT_EQ(f.pc.vga().cursor_column(), 1);
}

TEST(DosPrint, LineFeedOnTheLastRowScrollsTheScreen) {
    ReaderFixture f;
    std::string text;
    for (int i = 0; i < 26; ++i) text += "line " + std::to_string(i) + "\r\n";
    f.pc.dos_print(text + "$");
    EXPECT_EQ(row_text(f.pc.vga(), 0), "line 2");
    EXPECT_EQ(row_text(f.pc.vga(), 23), "line 25");
    EXPECT_EQ(row_text(f.pc.vga(), 24), "");
    EXPECT_EQ(f.pc.vga().cursor_row(), 24);
}

TEST(DosPrint, LastLineEndedByCarriageReturnOnlyLeavesTheCursorAtItsStart) {
    ReaderFixture f;
    f.pc.dos_print("one\r\nprompt?\r$");
    EXPECT_EQ(row_text(f.pc.vga(), 1), "prompt?");
    EXPECT_EQ(f.pc.vga().cursor_row(), 1);
    EXPECT_EQ(f.pc.vga().cursor_column(), 0);
}

TEST(DosPrint, EightiethCharacterWrapsToTheNextRow) {
    ReaderFixture f;
    f.pc.dos_print(std::string(80, 'x') + "y$");
    EXPECT_EQ(row_text(f.pc.vga(), 0), std::string(80, 'x'));
    EXPECT_EQ(row_text(f.pc.vga(), 1), "y");
}

TEST(DosPrint, EveryOtherControlByteIsACharacterOfTheFont) {
    ReaderFixture f;
    // A tab takes one cell like the others; it does not advance to a tab stop.
    f.pc.dos_print("\x07\x09\x1A$");
    EXPECT_EQ(f.pc.vga().text()[0].character, 0x07);
    EXPECT_EQ(f.pc.vga().text()[1].character, 0x09);
    EXPECT_EQ(f.pc.vga().text()[2].character, 0x1A);
}

}  // namespace
}  // namespace vx
