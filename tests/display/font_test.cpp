// The font table built from its source: the glyphs whose rows are fixed, the seven-segment digits,
// and the box-drawing glyphs that must reach their cell edges.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "data/font.h"

namespace vx {
namespace {

std::array<std::uint8_t, 16> glyph(int code) {
    std::array<std::uint8_t, 16> rows{};
    for (int r = 0; r < 16; ++r) rows[static_cast<std::size_t>(r)] = data::font_bitmap[static_cast<std::size_t>(code * 16 + r)];
    return rows;
}

TEST(Font, HungarianLettersAndAHaveTheirExactRows) {
    struct Case {
        int code;
        std::array<std::uint8_t, 16> rows;
    };
    const Case cases[] = {
        {0x8F, {0x08, 0x10, 0x20, 0x00, 0x38, 0x6c, 0xc6, 0xc6, 0xfe, 0xc6, 0xc6, 0xc6, 0, 0, 0, 0}},  // Á
        {0x93, {0x00, 0x33, 0x66, 0xcc, 0x00, 0x7c, 0xc6, 0xc6, 0xc6, 0xc6, 0xc6, 0x7c, 0, 0, 0, 0}},  // ő
        {0x96, {0x00, 0x33, 0x66, 0xcc, 0x00, 0xcc, 0xcc, 0xcc, 0xcc, 0xcc, 0xcc, 0x74, 0, 0, 0, 0}},  // ű
        {0x94, {0x00, 0x00, 0xc6, 0xc6, 0x00, 0x7c, 0xc6, 0xc6, 0xc6, 0xc6, 0xc6, 0x7c, 0, 0, 0, 0}},  // ö
        {0x41, {0x00, 0x00, 0x10, 0x38, 0x6c, 0xc6, 0xc6, 0xfe, 0xc6, 0xc6, 0xc6, 0xc6, 0, 0, 0, 0}},  // A
    };
    for (const auto& c : cases) EXPECT_EQ(glyph(c.code), c.rows) << "glyph " << c.code;
}

TEST(Font, DigitsAreSevenSegmentFigures) {
    // Row bytes of each segment, derived by hand: a row 1, g row 7, d row 13 (0x7C); f and e bit 7,
    // b and c bit 1, in rows 2-6 (f, b) and 8-12 (e, c).
    const std::string lit[10] = {"abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abcf", "abcdefg", "abcdfg"};
    for (int digit = 0; digit < 10; ++digit) {
        const auto rows = glyph('0' + digit);
        auto on = [&](char s) { return lit[digit].find(s) != std::string::npos; };
        std::array<std::uint8_t, 16> expected{};
        expected[1] = on('a') ? 0x7C : 0;
        expected[7] = on('g') ? 0x7C : 0;
        expected[13] = on('d') ? 0x7C : 0;
        for (int r = 2; r <= 6; ++r) expected[static_cast<std::size_t>(r)] = (on('f') ? 0x80 : 0) | (on('b') ? 0x02 : 0);
        for (int r = 8; r <= 12; ++r) expected[static_cast<std::size_t>(r)] = (on('e') ? 0x80 : 0) | (on('c') ? 0x02 : 0);
        EXPECT_EQ(rows, expected) << "digit " << digit;
    }
}

TEST(Font, BlankCodesAreEmptyAndControlCodesCarrySymbols) {
    EXPECT_EQ(glyph(0x00), (std::array<std::uint8_t, 16>{}));
    EXPECT_EQ(glyph(0x20), (std::array<std::uint8_t, 16>{}));
    for (int code = 0x01; code <= 0x1F; ++code) EXPECT_NE(glyph(code), (std::array<std::uint8_t, 16>{})) << "code " << code;
}

TEST(Font, BoxDrawingLinesReachTheCellEdgesTheyPointTo) {
    // Arms of a few frame glyphs: up, down, left, right.
    struct Case {
        int code;
        bool up, down, left, right;
    };
    const Case cases[] = {
        {0xB3, true, true, false, false}, {0xC4, false, false, true, true}, {0xDA, false, true, false, true},
        {0xBF, false, true, true, false}, {0xC0, true, false, false, true}, {0xD9, true, false, true, false},
        {0xBA, true, true, false, false}, {0xCD, false, false, true, true}, {0xC9, false, true, false, true},
        {0xBB, false, true, true, false}, {0xC8, true, false, false, true}, {0xBC, true, false, true, false},
        {0xC5, true, true, true, true},   {0xCE, true, true, true, true},
    };
    for (const auto& c : cases) {
        const auto rows = glyph(c.code);
        std::uint8_t left_column = 0;
        for (int r = 0; r < 16; ++r) left_column |= static_cast<std::uint8_t>((rows[static_cast<std::size_t>(r)] & 0x80) ? 1 : 0);
        std::uint8_t right_column = 0;
        for (int r = 0; r < 16; ++r) right_column |= static_cast<std::uint8_t>(rows[static_cast<std::size_t>(r)] & 0x01);
        EXPECT_EQ(rows[0] != 0, c.up) << "glyph " << c.code;
        EXPECT_EQ(rows[15] != 0, c.down) << "glyph " << c.code;
        EXPECT_EQ(left_column != 0, c.left) << "glyph " << c.code;
        EXPECT_EQ(right_column != 0, c.right) << "glyph " << c.code;
    }
    // Straight lines join their neighbours exactly: the same row byte at the top and the bottom of
    // a vertical line, the same column at both sides of a horizontal one.
    EXPECT_EQ(glyph(0xB3)[0], glyph(0xDA)[15]);
    EXPECT_EQ(glyph(0xBA)[0], glyph(0xC9)[15]);
    auto rows_touching = [](int code, std::uint8_t edge_bit) {
        std::uint16_t rows = 0;
        for (int r = 0; r < 16; ++r)
            if (glyph(code)[static_cast<std::size_t>(r)] & edge_bit) rows = static_cast<std::uint16_t>(rows | (1u << r));
        return rows;
    };
    EXPECT_EQ(rows_touching(0xDA, 0x01), rows_touching(0xC4, 0x80));  // ┌ then ─
    EXPECT_EQ(rows_touching(0xC9, 0x01), rows_touching(0xCD, 0x80));  // ╔ then ═
}

}  // namespace
}  // namespace vx
