// A terminal program's output bytes on the text screen: what each kind of byte does to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/command/text_screen_output.h"
#include "platform/vga/vga.h"
#include "support/text_rows.h"

namespace vx::platform {
namespace {

using test::row_text;

TEST(TextScreenOutput, WritesCharactersAndActsOnLineControlsOnly) {
    // Each piece is a separate write() call, so a case can cut an escape sequence in two:
    // "x\x1B[3" and then "1my" must leave "xy", which means the output keeps its place inside a
    // sequence between calls.
    struct Case {
        const char* name;
        std::vector<std::string> pieces;  // written one after the other
        std::string row_0;
        std::string row_1;
    };
    // In the backspace row, "abc" leaves the cursor at column 3; back to 2, the blank wipes the c,
    // back twice to column 1, and X replaces the b: "aX".
    const std::vector<Case> cases = {
        {"CR LF", {"ab\r\ncd"}, "ab", "cd"},
        {"CR alone rewrites the line", {"abc\rX"}, "Xbc", ""},
        {"backspace as the line discipline erases", {"abc\b \b\bX"}, "aX", ""},
        {"tab to the next multiple of 8", {"a\tb"}, "a       b", ""},
        {"code-page bytes are characters", {"\x8F\x93\x96"}, "\x8F\x93\x96", ""},
        {"other control bytes are dropped", {std::string("a\a\x01\x7F", 4) + "b"}, "ab", ""},
        {"escape sequences are dropped", {"\x1B[2J\x1B[1;31mred\x1B[0m\x1B" "7ok"}, "redok", ""},
        {"an escape sequence cut between two writes", {"x\x1B[3", "1my"}, "xy", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vga vga;
        vga.set_mode(VideoMode::text_80x25);
        TextScreenOutput output(vga);
        for (const std::string& piece : c.pieces) output.write(piece);
        EXPECT_EQ(row_text(vga, 0), c.row_0);
        EXPECT_EQ(row_text(vga, 1), c.row_1);
    }
}

TEST(TextScreenOutput, ScrollsAtTheBottom) {
    Vga vga;
    vga.set_mode(VideoMode::text_80x25);
    TextScreenOutput output(vga);
    for (int line = 0; line < 26; ++line) output.write("line " + std::to_string(line) + "\r\n");
    EXPECT_EQ(row_text(vga, 0), "line 2");
    EXPECT_EQ(row_text(vga, 23), "line 25");
    EXPECT_EQ(row_text(vga, 24), "");
}

}  // namespace
}  // namespace vx::platform
