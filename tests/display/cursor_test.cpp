// poll_cursor: the sprite drawn only when the halved mouse position changes, the saved block put back
// unless stale, restore before save, rows below the screen skipped, banks selected per row.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "data/cursor_images.h"
#include "display/cursor.h"
#include "screen_fixture.h"

namespace vx {
namespace {

using test::ScreenFixture;

// A screen whose every pixel tells where it is, so a misplaced byte shows.
void fill_with_pattern(ScreenFixture& f) {
    for (int i = 0; i < 640 * 480; ++i) f.screen()[i] = static_cast<std::uint8_t>(0x10 + (i * 7 + i / 640 * 3) % 200);
}

std::vector<std::uint8_t> snapshot(ScreenFixture& f) { return {f.screen(), f.screen() + 640 * 480}; }

// What the screen should show with the cursor image at (x, y) over `ground`.
std::vector<std::uint8_t> with_sprite(std::vector<std::uint8_t> ground, int x, int y, const data::CursorPixels& image) {
    for (int r = 0; r < 16 && y + r < 480; ++r)
        for (int c = 0; c < 16; ++c) {
            const std::uint8_t colour = image[static_cast<std::size_t>(r * 16 + c)];
            if (colour) ground[static_cast<std::size_t>((y + r) * 640 + x + c)] = colour;
        }
    return ground;
}

TEST(PollCursor, UnmovedMouseDrawsNothingEvenAfterARedraw) {
    ScreenFixture f;
    fill_with_pattern(f);
    f.mouse_at(100, 100);
    display::poll_cursor(f.s());
    fill_with_pattern(f);  // a full redraw
    f.s().cursor.saved_background_stale = true;
    const auto before = snapshot(f);
    f.bank_calls();
    display::poll_cursor(f.s());
    EXPECT_EQ(snapshot(f), before);
    EXPECT_TRUE(f.s().cursor.saved_background_stale);
    EXPECT_TRUE(f.bank_calls().empty());
}

TEST(PollCursor, FirstRedrawAfterAFullRedrawDoesNotPutTheOldBytesBack) {
    ScreenFixture f;
    fill_with_pattern(f);
    f.mouse_at(200, 150);
    display::poll_cursor(f.s());
    std::fill_n(f.screen(), 640 * 480, 0x42);  // the background drawn anew
    f.s().cursor.saved_background_stale = true;
    const auto redrawn = snapshot(f);
    f.mouse_at(300, 160);
    display::poll_cursor(f.s());
    EXPECT_FALSE(f.s().cursor.saved_background_stale);
    EXPECT_EQ(snapshot(f), with_sprite(redrawn, 300, 160, data::arrow_image));
    EXPECT_TRUE(std::all_of(f.s().cursor.saved_background.begin(), f.s().cursor.saved_background.end(), [](std::uint8_t p) { return p == 0x42; }));
}

TEST(PollCursor, OnePixelMoveRestoresTheOldBlockAndSavesTheNewOneClean) {
    ScreenFixture f;
    fill_with_pattern(f);
    const auto ground = snapshot(f);
    f.mouse_at(50, 60);
    display::poll_cursor(f.s());
    f.mouse_at(51, 60);
    const std::uint16_t buttons = display::poll_cursor(f.s());
    EXPECT_EQ(buttons, 0);
    EXPECT_EQ(snapshot(f), with_sprite(ground, 51, 60, data::arrow_image));
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c)
            ASSERT_EQ(f.s().cursor.saved_background[static_cast<std::size_t>(r * 16 + c)], ground[static_cast<std::size_t>((60 + r) * 640 + 51 + c)]);
    EXPECT_EQ(f.s().cursor.cursor_x, 51);
    EXPECT_EQ(f.s().cursor.cursor_y, 60);
}

TEST(PollCursor, NearTheBottomOnlyTheRowsOnScreenAreDrawnAndRestored) {
    ScreenFixture f;
    fill_with_pattern(f);
    std::fill(f.screen() + 640 * 480, f.screen() + 5 * 65536, 0xEE);  // bank 4 past the screen
    const auto ground = snapshot(f);
    f.mouse_at(600, 472);
    display::poll_cursor(f.s());
    EXPECT_EQ(snapshot(f), with_sprite(ground, 600, 472, data::arrow_image));
    EXPECT_TRUE(std::all_of(f.screen() + 640 * 480, f.screen() + 5 * 65536, [](std::uint8_t p) { return p == 0xEE; }));
    f.mouse_at(10, 10);
    display::poll_cursor(f.s());
    EXPECT_EQ(snapshot(f), with_sprite(ground, 10, 10, data::arrow_image));
}

TEST(PollCursor, BlockAcrossABankBoundaryIsSavedDrawnAndRestoredWhole) {
    // Offset 65,536 is pixel (256, 102): the block at (250, 95) has rows 95-101 in bank 0, row 102
    // split at column 256, and rows 103-110 in bank 1.
    ScreenFixture f;
    fill_with_pattern(f);
    const auto ground = snapshot(f);
    f.bank_calls();
    f.mouse_at(250, 95);
    display::poll_cursor(f.s());
    EXPECT_EQ(snapshot(f), with_sprite(ground, 250, 95, data::arrow_image));
    // Save: bank 0 up to the split, bank 1 after it and for the rows below; drawing walks the same way.
    EXPECT_EQ(f.bank_calls(), (std::vector<std::string>{"bank 1", "bank 0", "bank 1"}));
    f.mouse_at(400, 300);
    display::poll_cursor(f.s());
    EXPECT_EQ(snapshot(f), with_sprite(ground, 400, 300, data::arrow_image));
}

TEST(PollCursor, DrawsTheImageItIsGivenAndReturnsTheButtons) {
    ScreenFixture f;
    fill_with_pattern(f);
    const auto ground = snapshot(f);
    f.s().cursor.cursor_image = &data::disk_image;
    f.mouse_at(320, 240, 0b101);
    EXPECT_EQ(display::poll_cursor(f.s()), 0b101);
    EXPECT_EQ(snapshot(f), with_sprite(ground, 320, 240, data::disk_image));
}

TEST(CursorImages, MatchTheirPixelArt) {
    // A few rows as the tables give them: the arrow's tip and bar, the disk's label and hub.
    auto row = [](const data::CursorPixels& image, int r) {
        return std::vector<std::uint8_t>(image.begin() + r * 16, image.begin() + r * 16 + 16);
    };
    constexpr std::uint8_t O = 0xC5, Y = 0xFE, B = 0x01, _ = 0;
    EXPECT_EQ(row(data::arrow_image, 0), (std::vector<std::uint8_t>{O, O, _, _, _, _, _, _, _, _, _, _, _, _, _, _}));
    EXPECT_EQ(row(data::arrow_image, 6), (std::vector<std::uint8_t>{O, O, O, O, Y, Y, O, O, O, O, O, O, O, O, _, _}));
    EXPECT_EQ(row(data::arrow_image, 10), std::vector<std::uint8_t>(16, Y));
    EXPECT_EQ(row(data::disk_image, 4), (std::vector<std::uint8_t>{B, Y, Y, Y, Y, Y, Y, Y, Y, Y, B, B, B, B, _, _}));
    EXPECT_EQ(row(data::disk_image, 7), (std::vector<std::uint8_t>{B, B, B, B, B, B, _, _, _, _, B, B, B, B, B, B}));
    // The label rows: the letters only in their columns, on the label's ground.
    for (int r = 12; r <= 15; ++r) {
        const auto pixels = row(data::arrow_image, r);
        EXPECT_EQ(pixels[0], _);
        EXPECT_EQ(pixels[1], _);
        EXPECT_EQ(pixels[2], O);
        EXPECT_EQ(pixels[12], O);
        EXPECT_EQ((std::vector<std::uint8_t>(pixels.begin() + 13, pixels.end())), (std::vector<std::uint8_t>{_, _, _}));
    }
    for (int r = 11; r <= 15; ++r)
        for (int c = 0; c < 16; ++c) {
            const std::uint8_t p = data::arrow_image[static_cast<std::size_t>(r * 16 + c)];
            if (p == Y) {
                EXPECT_TRUE(c >= 3 && c <= 11) << r << "," << c;
            }
        }
    for (int r = 2; r <= 3; ++r) {
        const auto pixels = row(data::disk_image, r);
        EXPECT_EQ(pixels[0], B);
        EXPECT_EQ(pixels[1], Y);
        EXPECT_EQ(pixels[5], Y);
        EXPECT_EQ(pixels[9], Y);
        EXPECT_EQ((std::vector<std::uint8_t>(pixels.begin() + 10, pixels.end())), std::vector<std::uint8_t>(6, B));
    }
}

}  // namespace
}  // namespace vx
