#include "backends/terminal/terminal_screen.h"

#include <gtest/gtest.h>

#include <string_view>

namespace vx::platform {
namespace {

void print(Vga& vga, std::string_view bytes) {
    for (const char c : bytes) vga.tty_write(static_cast<std::uint8_t>(c));
}

TEST(TerminalScreen, FirstDrawClearsAndShowsRowsInUtf8WithTheCursorAtTheTextCursor) {
    Vga vga;
    // The literal is split after \x8F because the hex escape would otherwise take the following
    // "b" as another digit.
    print(vga, "\x8F" "bra\r\n" "x\x93y");  // Ábra / xőy
    const std::string out = terminal_update(nullptr, TextScreen::of(vga));
    EXPECT_EQ(out.rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u);
    EXPECT_NE(out.find("\x1b[1;1H\x1b[0m\xc3\x81" "bra\x1b[K"), std::string::npos);
    EXPECT_NE(out.find("\x1b[2;1H\x1b[0mx\xc5\x91y\x1b[K"), std::string::npos);
    EXPECT_NE(out.find("\x1b[25;1H\x1b[0m\x1b[K"), std::string::npos);  // blank rows are erased
    // Three characters on the second row leave the cursor in column 4, and its position has to be
    // sent last, since drawing rows moves it.
    EXPECT_EQ(out.substr(out.size() - 6), "\x1b[2;4H");
}

TEST(TerminalScreen, RedrawSendsOnlyChangedRows) {
    Vga vga;
    print(vga, "one\r\ntwo\r\n");
    // The snapshot must be taken before the next print, as it is what the later screen is compared
    // with.
    const TextScreen before = TextScreen::of(vga);
    EXPECT_EQ(terminal_update(&before, before), "");
    print(vga, "three");
    const std::string out = terminal_update(&before, TextScreen::of(vga));
    // Comparing the whole output proves that rows 1 and 2 are not sent again.
    EXPECT_EQ(out, "\x1b[3;1H\x1b[0mthree\x1b[K\x1b[3;6H");
}

TEST(TerminalScreen, AttributesAsAnsiColours) {
    TextScreen screen;
    // The low four bits, 0xC, give foreground 91 and the high ones, 1, give background 44.
    screen.cells[0] = {'R', 0x1C};  // light red on blue
    screen.cells[1] = {'g', 0x07};
    const std::string out = terminal_update(nullptr, screen);
    EXPECT_NE(out.find("\x1b[0;91;44mR\x1b[0mg\x1b[K"), std::string::npos);
}

TEST(TerminalScreen, PlainTextLeavesOutTrailingBlanksAndEmptyBottomRows) {
    Vga vga;
    print(vga, "Hov\xA0 rejtetted?  \r\n\r\nREVERORA.EXE\r\n");
    // The blank row between the two texts survives as an empty line; only those below the last
    // text go.
    EXPECT_EQ(plain_text(TextScreen::of(vga)), "Hová rejtetted?\n\nREVERORA.EXE\n");
}

}  // namespace
}  // namespace vx::platform
