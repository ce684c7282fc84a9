/*
 * Exercises the record of the last shown picture, which tells whether a Vga looks different now.
 * remember() takes the baseline, differs_from() compares what is visible with it, and current()
 * and changed() save comparisons by way of the write generation. That saving works only if visible
 * changes move the generation, so the table checks both together.
 */
#include "platform/vga/shown_picture.h"

#include <gtest/gtest.h>

#include <functional>

namespace vx::platform {
namespace {

TEST(ShownPicture, DiffersBeforeAnythingWasShown) {
    const Vga vga;
    // With nothing remembered, even a fresh Vga has to count as different, or a first frame could
    // be skipped.
    EXPECT_TRUE(ShownPicture{}.differs_from(vga));
}

// A change counts exactly when it changes what the monitor shows.
TEST(ShownPicture, ChangesThatShowAndChangesThatDoNot) {
    const struct {
        const char* what;
        VideoMode mode;
        std::function<void(Vga&)> change;
        bool shows;
    } cases[] = {
        {"a text cell", VideoMode::text_80x25, [](Vga& v) { v.tty_write('x'); }, true},
        {"the text cursor", VideoMode::text_80x25, [](Vga& v) { v.tty_write('\n'); }, true},
        {"the DAC in text mode", VideoMode::text_80x25, [](Vga& v) { v.dac_write(63); }, false},
        {"the mode", VideoMode::text_80x25, [](Vga& v) { v.set_mode(VideoMode::mode_13h); }, true},
        {"refresh off", VideoMode::svga_640x480, [](Vga& v) { v.set_refresh(false); }, true},
        {"the last 640x480 pixel", VideoMode::svga_640x480, [](Vga& v) { v.svga_screen()[Vga::svga_screen_bytes - 1] = 9; }, true},
        {"bank 4 past the screen's end", VideoMode::svga_640x480, [](Vga& v) { v.svga_screen()[Vga::svga_screen_bytes] = 9; }, false},
        {"a DAC entry in 640x480", VideoMode::svga_640x480, [](Vga& v) { v.dac_set_write_index(200); v.dac_write(1); }, true},
        {"the last 320x200 pixel", VideoMode::mode_13h, [](Vga& v) { v.window()[Vga::mode_13h_bytes - 1] = 9; }, true},
        {"320x200 memory past the screen", VideoMode::mode_13h, [](Vga& v) { v.window()[Vga::mode_13h_bytes] = 9; }, false},
        {"the bank register", VideoMode::svga_640x480, [](Vga& v) { v.set_bank(3); }, false},
    };
    for (const auto& c : cases) {
        Vga vga;
        vga.set_mode(c.mode);
        ShownPicture shown;
        // Taken after the mode is set and confirmed by the assertion below, so a later difference
        // can come only from the row's change.
        shown.remember(vga);
        ASSERT_FALSE(shown.differs_from(vga)) << c.what;
        const std::uint64_t generation = vga.write_generation();
        c.change(vga);
        EXPECT_EQ(shown.differs_from(vga), c.shows) << c.what;
        // A change that shows is never hidden behind an unchanged write generation.
        if (c.shows) {
            // Checked in one direction only: a write that shows nothing may move the generation
            // too, at the cost of one comparison.
            EXPECT_NE(vga.write_generation(), generation) << c.what;
        }
    }
}

// A write that leaves the picture as it was is compared once; after that nothing is compared until
// the next write.
TEST(ShownPicture, AWriteOfTheSameBytesIsComparedOnce) {
    Vga vga;
    vga.set_mode(VideoMode::svga_640x480);
    ShownPicture shown;
    shown.remember(vga);
    EXPECT_TRUE(shown.current(vga));
    vga.svga_screen()[100] = 0;
    // The write alone makes current() false; changed() then finds the same picture, after which
    // current() is true again.
    EXPECT_FALSE(shown.current(vga));
    EXPECT_FALSE(shown.changed(vga));
    EXPECT_TRUE(shown.current(vga));
    vga.svga_screen()[100] = 3;
    EXPECT_TRUE(shown.changed(vga));
    // A real difference is not absorbed by changed(): the picture stays out of date after it has
    // been reported.
    EXPECT_FALSE(shown.current(vga));
}

TEST(ShownPicture, WhileRefreshIsOffMemoryChangesShowNothing) {
    Vga vga;
    vga.set_mode(VideoMode::svga_640x480);
    vga.set_refresh(false);
    ShownPicture shown;
    shown.remember(vga);
    vga.svga_screen()[0] = 5;
    vga.dac_write(40);
    EXPECT_FALSE(shown.differs_from(vga));
    // Turning refresh on is itself a visible change, since the picture remembered was the one with
    // refresh off.
    vga.set_refresh(true);
    EXPECT_TRUE(shown.differs_from(vga));
}

}  // namespace
}  // namespace vx::platform
