#include "backends/terminal/terminal_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace vx::platform {
namespace {

// A new decoder for each call keeps an unfinished sequence from leaking into the next case.
std::vector<TerminalKey> decode(const std::string& bytes, bool expire_at_end = true) {
    TerminalKeyDecoder decoder;
    std::vector<TerminalKey> keys;
    for (const char c : bytes) decoder.feed(static_cast<std::uint8_t>(c), keys);
    // A final Esc byte could still be the start of a sequence, so it becomes a key only when the
    // wait is declared over. Without this step the lone Esc case would lack its key.
    if (expire_at_end) decoder.expire_escape(keys);
    return keys;
}

TEST(TerminalKeys, BytesToBiosCharactersAndScanCodes) {
    // Keys without a character carry 0 and are told apart by scan code, as in the arrow rows; the
    // accented letters are the reverse, with a code-page character and scan code 0. For example, é
    // arrives as the two bytes C3 A9 and must come out as the single key {0x82, 0}.
    const struct {
        const char* what;
        std::string bytes;
        std::vector<TerminalKey> keys;
    } cases[] = {
        {"letters and digits", "aZ1", {{'a', 0x1E}, {'Z', 0x2C}, {'1', 0x02}}},
        {"shifted symbols by their key", "!?", {{'!', 0x02}, {'?', 0x35}}},
        {"space", " ", {{' ', 0x39}}},
        {"Enter (raw mode: CR)", "\r", {{13, 0x1C}}},
        {"Backspace as DEL and as BS", "\x7f\x08", {{8, 0x0E}, {8, 0x0E}}},
        {"Tab", "\t", {{9, 0x0F}}},
        {"Ctrl+A", "\x01", {{1, 0x1E}}},
        {"Hungarian letters in UTF-8", "éőűÁ", {{0x82, 0}, {0x93, 0}, {0x96, 0}, {0x8F, 0}}},
        {"a character without a glyph", "€x", {{'x', 0x2D}}},
        {"lone Esc once nothing follows", "\x1b", {{27, 0x01}}},
        {"two Esc presses", "\x1b\x1b", {{27, 0x01}, {27, 0x01}}},
        {"Esc then a key (Alt+key)", "\x1bq", {{27, 0x01}, {'q', 0x10}}},
        {"arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", {{0, 0x48}, {0, 0x50}, {0, 0x4D}, {0, 0x4B}}},
        {"application-mode arrow", "\x1bOA", {{0, 0x48}}},
        {"F1 both ways", "\x1bOP\x1b[11~", {{0, 0x3B}, {0, 0x3B}}},
        {"F12, Delete, Page Down", "\x1b[24~\x1b[3~\x1b[6~", {{0, 0x58}, {0, 0x53}, {0, 0x51}}},
        {"modified arrow (Ctrl+Up)", "\x1b[1;5A", {{0, 0x48}}},
        {"an unknown sequence types nothing", "\x1b[200~x", {{'x', 0x2D}}},
        {"a cut-off character does not swallow Esc", "\xc3\x1b", {{27, 0x01}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decode(c.bytes), c.keys) << c.what;
    }
}

TEST(TerminalKeys, AnEscapeSequenceSplitAcrossReadsIsOneKey) {
    TerminalKeyDecoder decoder;
    std::vector<TerminalKey> keys;
    decoder.feed(0x1b, keys);
    // After the Esc byte alone nothing may be reported yet, because the bytes completing the arrow
    // may come with a later read.
    EXPECT_TRUE(decoder.escape_pending());
    EXPECT_TRUE(keys.empty());
    decoder.feed('[', keys);
    decoder.feed('A', keys);
    EXPECT_FALSE(decoder.escape_pending());
    // Exactly one key: neither the Esc nor the '[' may also show up as a key of its own.
    EXPECT_EQ(keys, (std::vector<TerminalKey>{{0, 0x48}}));
}

}  // namespace
}  // namespace vx::platform
