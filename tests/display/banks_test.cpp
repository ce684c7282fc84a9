// Bank selection goes through one cache; the pixel walk carries into the next bank.
#include <gtest/gtest.h>

#include "display/pixel_walk.h"
#include "display/screen.h"
#include "screen_fixture.h"

namespace vx {
namespace {

using test::ScreenFixture;

std::vector<std::string> bank_calls(const platform::TraceRecorder& trace) {
    std::vector<std::string> calls;
    for (const std::string& e : trace.events()) {
        if (e.rfind("bank ", 0) == 0) calls.push_back(e);
    }
    return calls;
}

TEST(SelectBank, CallsTheKitOnlyWhenTheBankChanges) {
    ScreenFixture f;
    f.pc.set_display_mode(2);
    display::select_bank(f.s(), 0);  // what the mode set left selected
    display::select_bank(f.s(), 3);
    display::select_bank(f.s(), 3);
    display::select_bank(f.s(), 4);
    display::select_bank(f.s(), 0);
    EXPECT_EQ(bank_calls(f.trace), (std::vector<std::string>{"bank 3", "bank 4", "bank 0"}));
    EXPECT_EQ(f.pc.vga().bank(), 0);
}

TEST(SelectBank, WindowShowsTheSelectedBank) {
    ScreenFixture f;
    f.pc.set_display_mode(2);
    display::select_bank(f.s(), 2);
    f.pc.video_window()[5] = 0x42;
    EXPECT_EQ(f.pc.vga().svga_screen()[2 * 65536 + 5], 0x42);
}

TEST(PixelWalk, WindowOffsetWrapsIntoTheNextBank) {
    display::WindowPosition p = display::WindowPosition::at(65535);
    EXPECT_EQ(p.bank, 0);
    EXPECT_EQ(p.offset, 0xFFFF);
    EXPECT_TRUE(p.advance());
    EXPECT_EQ(p.bank, 1);
    EXPECT_EQ(p.offset, 0);
    EXPECT_EQ(p.screen_offset(), 65536u);
}

TEST(PixelWalk, StepToTheNextRowCarriesIntoTheNextBank) {
    // The last 8 pixels of row 102 start at 102 * 640 + 632 = 65,912 - in bank 1 already; take a glyph
    // row that ends just before the boundary instead: row 102 starts at 65,280, in bank 0.
    display::WindowPosition p = display::WindowPosition::at(102 * 640 + 200);
    ASSERT_EQ(p.bank, 0);
    p.advance(8);
    EXPECT_TRUE(p.advance(640 - 8));
    EXPECT_EQ(p.bank, 1);
    EXPECT_EQ(p.screen_offset(), 103u * 640 + 200);
}

}  // namespace
}  // namespace vx
