// The background: the run-length decoder under draw_background, the built-in picture's file layout
// and the places the rest of the reader relies on, and menu_palette derived from its palette.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "data/background_picture.h"
#include "data/menu_palette.h"
#include "display/background.h"
#include "screen_fixture.h"

namespace vx {
namespace {

using test::ScreenFixture;

TEST(DecodeRunLength, RunCodeOfLengthZeroWritesOnePixel) {
    ScreenFixture f;
    const std::vector<std::uint8_t> data = {0xC0, 0x07, 0xC3, 0x09, 0x05};
    display::decode_run_length(f.s(), data);
    EXPECT_EQ(std::vector<std::uint8_t>(f.screen(), f.screen() + 6), (std::vector<std::uint8_t>{7, 9, 9, 9, 5, 0}));
}

TEST(DecodeRunLength, RunAcrossABankBoundaryGoesOnInTheNextBank) {
    // 65,534 single pixels, then a run of 5: two pixels in bank 0 and three in bank 1.
    ScreenFixture f;
    std::vector<std::uint8_t> data(65534, 0x20);
    data.insert(data.end(), {0xC5, 0x33, 0x44});
    display::decode_run_length(f.s(), data);
    const std::uint8_t* s = f.screen();
    EXPECT_EQ(std::vector<std::uint8_t>(s + 65533, s + 65541), (std::vector<std::uint8_t>{0x20, 0x33, 0x33, 0x33, 0x33, 0x33, 0x44, 0}));
    EXPECT_EQ(f.bank_calls(), (std::vector<std::string>{"bank 1"}));
}

TEST(DecodeRunLength, StopsAtTheLastPixelOfTheScreen) {
    ScreenFixture f;
    std::fill_n(f.screen() + 640 * 480, 65536 * 5 - 640 * 480, 0xEE);  // bank 4 beyond the screen
    std::vector<std::uint8_t> data;
    for (int i = 0; i < 640 * 480 / 60; ++i) data.insert(data.end(), {0xFC, 0x12});  // runs of 60
    data.insert(data.end(), {0xFF, 0x34, 0x56});  // a run past the end and a pixel after it
    display::decode_run_length(f.s(), data);
    EXPECT_EQ(f.pixel(639, 479), 0x12);
    EXPECT_EQ(f.screen()[640 * 480], 0xEE);
}

// The built-in picture decoded row by row from its file, independently of the reader's decoder.
std::vector<std::vector<std::uint8_t>> picture_rows() {
    const auto file = data::background_picture();
    std::vector<std::vector<std::uint8_t>> rows(1);
    std::size_t i = data::pcx_header_bytes;
    while (rows.size() <= 480 && i < file.size()) {
        if (rows.back().size() == 640) {
            if (rows.size() == 480) break;
            rows.emplace_back();
        }
        const std::uint8_t b = file[i++];
        const int count = b >= 0xC0 ? std::max(1, b & 0x3F) : 1;
        const std::uint8_t colour = b >= 0xC0 ? file[i++] : b;
        rows.back().insert(rows.back().end(), static_cast<std::size_t>(count), colour);
        EXPECT_LE(rows.back().size(), 640u) << "a run crosses the end of row " << rows.size() - 1;
    }
    EXPECT_EQ(i, file.size() - 769) << "the data must end exactly with the last pixel";
    return rows;
}

TEST(BackgroundPicture, IsACompletePcxFileWhoseDataEndsWithTheLastPixel) {
    const auto file = data::background_picture();
    ASSERT_GT(file.size(), 128u + 769u);
    auto word = [&](std::size_t at) { return file[at] | file[at + 1] << 8; };
    EXPECT_EQ(file[0], 0x0A);
    EXPECT_EQ(file[1], 5);
    EXPECT_EQ(file[2], 1);
    EXPECT_EQ(file[3], 8);
    EXPECT_EQ((std::vector<int>{word(4), word(6), word(8), word(10), word(12), word(14)}), (std::vector<int>{0, 0, 639, 479, 640, 480}));
    EXPECT_EQ(file[65], 1);
    EXPECT_EQ(word(66), 640);
    EXPECT_EQ(word(68), 0);
    EXPECT_TRUE(std::equal(file.begin() + 16, file.begin() + 64, file.end() - 768)) << "16-colour palette";
    EXPECT_EQ(file[file.size() - 769], 0x0C);
    EXPECT_EQ(picture_rows().size(), 480u);
}

TEST(BackgroundPicture, HoldsTheLayoutTheReaderReliesOn) {
    const auto rows = picture_rows();
    ASSERT_EQ(rows.size(), 480u);
    auto at = [&](int x, int y) { return rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]; };
    // The panel's borders, and its interior where no logo is: the text area's corners.
    EXPECT_EQ(at(300, 68), 241);
    EXPECT_EQ(at(8, 200), 241);
    EXPECT_EQ(at(300, 402), 202);
    EXPECT_EQ(at(630, 200), 202);
    for (auto [x, y] : {std::pair{11, 71}, {627, 71}, {11, 399}, {627, 399}, {40, 110}, {600, 380}}) EXPECT_EQ(at(x, y), 140) << x << "," << y;
    // Each button's 3-pixel outline (colour 1) at the middle of its four sides, and its hit area
    // wholly on the button: no pixel of the sky (the ramp 56..135) at its corners.
    struct Button {
        int left, right, hit_left, hit_right;
    };
    for (const Button b : {Button{20, 60, 24, 56}, {80, 120, 84, 116}, {140, 180, 144, 176}, {226, 266, 228, 264},
                           {280, 320, 284, 316}, {334, 420, 336, 416}, {439, 623, 440, 620}}) {
        const int middle = (b.left + b.right) / 2;
        for (int d = 0; d < 3; ++d) {
            EXPECT_EQ(at(b.left + d, 450), 1) << b.left;
            EXPECT_EQ(at(b.right - d, 450), 1) << b.left;
            EXPECT_EQ(at(middle, 430 + d), 1) << b.left;
            EXPECT_EQ(at(middle, 470 - d), 1) << b.left;
        }
        EXPECT_NE(at(b.left - 1, 450), 1) << b.left;
        for (auto [x, y] : {std::pair{b.hit_left, 432}, {b.hit_right, 432}, {b.hit_left, 468}, {b.hit_right, 468}}) {
            EXPECT_FALSE(at(x, y) >= 56 && at(x, y) <= 135) << x << "," << y;
        }
    }
}

TEST(DrawBackground, FillsTheScreenWithThePictureAndMarksTheCursorBytesStale) {
    ScreenFixture f;
    f.s().cursor.saved_background_stale = false;
    const auto dac_before = f.pc.vga().dac();
    display::draw_background(f.s());
    EXPECT_TRUE(f.s().cursor.saved_background_stale);
    const auto rows = picture_rows();
    for (int y = 0; y < 480; ++y) ASSERT_TRUE(std::equal(rows[static_cast<std::size_t>(y)].begin(), rows[static_cast<std::size_t>(y)].end(), f.screen() + y * 640)) << "row " << y;
    EXPECT_EQ(f.bank_calls(), (std::vector<std::string>{"bank 1", "bank 2", "bank 3", "bank 4"}));
    EXPECT_EQ(f.pc.vga().dac(), dac_before);
    // Again from bank 4: back to bank 0 first, and the same screen.
    const std::vector<std::uint8_t> once(f.screen(), f.screen() + 640 * 480);
    display::draw_background(f.s());
    EXPECT_TRUE(std::equal(once.begin(), once.end(), f.screen()));
    EXPECT_EQ(f.bank_calls().front(), "bank 0");
}

TEST(MenuPalette, IsThePicturePaletteAtDacPrecisionWithThreeEntriesReplaced) {
    const auto palette = data::built_in_menu_palette();
    const auto file = data::background_picture();
    const auto file_palette = file.last(768);
    auto entry = [&](int i) { return std::vector<int>{palette[i * 3u], palette[i * 3u + 1], palette[i * 3u + 2]}; };
    struct Named {
        int index, r, g, b;
    };
    for (const Named n : {Named{1, 0, 0, 4}, {8, 19, 23, 32}, {56, 10, 14, 35}, {140, 22, 28, 45}, {0xC5, 41, 41, 26},
                          {202, 35, 41, 61}, {241, 45, 51, 63}, {0xFD, 59, 59, 59}, {0xFE, 63, 63, 0}, {255, 0, 6, 16}}) {
        EXPECT_EQ(entry(n.index), (std::vector<int>{n.r, n.g, n.b})) << "entry " << n.index;
    }
    for (int i = 0; i < 256; ++i) {
        if (i == 8 || i == 56 || i == 255) continue;
        for (int c = 0; c < 3; ++c) EXPECT_EQ(palette[i * 3u + c], file_palette[i * 3u + c] >> 2) << "entry " << i;
    }
}

}  // namespace
}  // namespace vx
