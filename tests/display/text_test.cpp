// draw_text on the 80 x 30 grid: only set pixels written, wrapping at column 80, control bytes drawn
// as their glyphs, cells across a bank boundary drawn whole, nothing below row 29.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "data/font.h"
#include "display/text.h"
#include "screen_fixture.h"

namespace vx {
namespace {

using test::ScreenFixture;

const std::uint8_t* bytes(const char* text) { return reinterpret_cast<const std::uint8_t*>(text); }

// Whether the cell at pixel (x, y) shows glyph `code` in `colour` over `ground`.
bool cell_shows(ScreenFixture& f, int x, int y, std::uint8_t code, std::uint8_t colour, std::uint8_t ground) {
    for (int r = 0; r < 16; ++r) {
        for (int b = 0; b < 8; ++b) {
            const bool set = data::font_bitmap[code * 16u + static_cast<unsigned>(r)] & (0x80 >> b);
            if (f.pixel(x + b, y + r) != (set ? colour : ground)) return false;
        }
    }
    return true;
}

TEST(DrawText, WritesOnlyTheSetPixelsOfEachGlyph) {
    ScreenFixture f;
    std::fill_n(f.screen(), 640 * 480, 0x11);
    display::draw_text(f.s(), 0xFE, 4, 5, bytes("A\x93"));
    EXPECT_TRUE(cell_shows(f, 32, 80, 'A', 0xFE, 0x11));
    EXPECT_TRUE(cell_shows(f, 40, 80, 0x93, 0xFE, 0x11));
    // Another colour over it changes only the pixels of the new letters.
    display::draw_text(f.s(), 0xFD, 4, 5, bytes("."));
    for (int r = 0; r < 16; ++r)
        for (int b = 0; b < 8; ++b) {
            const bool dot = data::font_bitmap['.' * 16 + r] & (0x80 >> b);
            const bool a = data::font_bitmap['A' * 16 + r] & (0x80 >> b);
            EXPECT_EQ(f.pixel(32 + b, 80 + r), dot ? 0xFD : a ? 0xFE : 0x11) << b << "," << r;
        }
}

TEST(DrawText, SameTextTwiceLeavesTheScreenAsAfterTheFirstTime) {
    ScreenFixture f;
    display::draw_text(f.s(), 0xFE, 10, 7, bytes("Kedves Olvasó!"));
    const std::vector<std::uint8_t> once(f.screen(), f.screen() + 640 * 480);
    display::draw_text(f.s(), 0xFE, 10, 7, bytes("Kedves Olvasó!"));
    EXPECT_TRUE(std::equal(once.begin(), once.end(), f.screen()));
}

TEST(DrawText, WrapsFromColumn79ToColumn0OfTheNextRow) {
    ScreenFixture f;
    display::draw_text(f.s(), 0xFE, 79, 3, bytes("XY"));
    EXPECT_TRUE(cell_shows(f, 79 * 8, 3 * 16, 'X', 0xFE, 0));
    EXPECT_TRUE(cell_shows(f, 0, 4 * 16, 'Y', 0xFE, 0));
}

TEST(DrawText, LineEndBytesAreDrawnAsTheirSymbols) {
    ScreenFixture f;
    display::draw_text(f.s(), 0xFE, 0, 0, bytes("\r\nZ"));
    EXPECT_TRUE(cell_shows(f, 0, 0, 0x0D, 0xFE, 0));
    EXPECT_TRUE(cell_shows(f, 8, 0, 0x0A, 0xFE, 0));
    EXPECT_TRUE(cell_shows(f, 16, 0, 'Z', 0xFE, 0));
}

TEST(DrawText, EmptyStringDrawsNothing) {
    ScreenFixture f;
    display::draw_text(f.s(), 0xFE, 0, 0, bytes(""));
    EXPECT_TRUE(std::all_of(f.screen(), f.screen() + 640 * 480, [](std::uint8_t p) { return p == 0; }));
    EXPECT_TRUE(f.bank_calls().empty());
}

TEST(DrawText, GlyphAcrossABankBoundaryIsDrawnWhole) {
    // Text row 6 spans pixel rows 96-111; offset 65,536 is pixel (256, 102), so the cell at column 32
    // has rows 0-5 in bank 0 and rows 6-15 in bank 1.
    ScreenFixture f;
    display::draw_text(f.s(), 0xFE, 32, 6, bytes("\xDB"));  // a full block
    EXPECT_TRUE(cell_shows(f, 256, 96, 0xDB, 0xFE, 0));
    EXPECT_EQ(f.bank_calls(), (std::vector<std::string>{"bank 1"}));
}

TEST(DrawText, CellsOfRow30AndBelowAreNotDrawn) {
    ScreenFixture f;
    display::draw_text(f.s(), 0xFE, 78, 29, bytes("ABCD"));  // C and D would fall on row 30
    EXPECT_TRUE(cell_shows(f, 78 * 8, 464, 'A', 0xFE, 0));
    EXPECT_TRUE(cell_shows(f, 79 * 8, 464, 'B', 0xFE, 0));
    // Nothing beyond the screen's last byte in the last bank.
    const std::uint8_t* bank4 = f.screen() + 4 * 65536;
    EXPECT_TRUE(std::all_of(bank4 + 0xB000, bank4 + 65536, [](std::uint8_t p) { return p == 0; }));
    EXPECT_EQ(f.bank_calls(), (std::vector<std::string>{"bank 4"}));
}

}  // namespace
}  // namespace vx
