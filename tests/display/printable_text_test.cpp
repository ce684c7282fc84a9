// Text from an issue printed on a terminal: control characters and broken UTF-8 become escapes, every
// other character stays as it is.
#include <gtest/gtest.h>

#include "data/printable_text.h"

namespace vx::data {
namespace {

TEST(PrintableText, ControlBytesAndBrokenUtf8BecomeEscapes) {
    const struct {
        std::string_view text;
        std::string_view shown;
    } cases[] = {
        {"Beköszöntő", "Beköszöntő"},
        {"A\r\nB\tC", "A\\r\\nB\\tC"},
        {"\x1b]2;PWN\x07/", "\\x1b]2;PWN\\x07/"},
        {"\x1b[2J", "\\x1b[2J"},
        {"del\x7f", "del\\x7f"},
        {"c1\xc2\x9b" "2J", "c1\\x9b2J"},             // U+009B, the one-byte CSI
        {"bad\xc3(", "bad\\xc3("},                    // a lead byte without its continuation
        {"\xef\xbb\xbf#", "\xef\xbb\xbf#"},           // a BOM is no control character
        {std::string_view("nul\0!", 5), "nul\\x00!"},
    };
    for (const auto& c : cases) EXPECT_EQ(printable(c.text), c.shown) << c.text;
}

}  // namespace
}  // namespace vx::data
