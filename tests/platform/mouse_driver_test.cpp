// The mouse driver holds its position inside the ranges the program sets.
#include <gtest/gtest.h>

#include "platform/mouse_driver.h"
#include "support/reader_fixture.h"

namespace vx {
namespace {

// Both ends of a range are allowed positions: 1247 stays, 1248 becomes 1247, and -1 becomes 0.
// Each axis is held on its own, so (5000, -5) ends at (1247, 0).
TEST(MouseDriver, SetPositionIsHeldInsideTheRanges) {
    struct Case {
        int x, y, expect_x, expect_y;
    };
    platform::MouseDriver mouse;
    mouse.reset();
    mouse.set_horizontal_range(0, 1247);
    mouse.set_vertical_range(0, 944);
    for (const Case c : {Case{-1, 10, 0, 10}, Case{1247, 944, 1247, 944}, Case{1248, 945, 1247, 944},
                         Case{5000, -5, 1247, 0}, Case{623, 471, 623, 471}}) {
        mouse.set_position(c.x, c.y);
        EXPECT_EQ(mouse.x(), c.expect_x) << c.x;
        EXPECT_EQ(mouse.y(), c.expect_y) << c.y;
    }
}

// Setting a range also moves the current position, without waiting for the next move: x goes from
// 600 to 100 at once.
TEST(MouseDriver, NarrowingARangeMovesThePositionIntoIt) {
    platform::MouseDriver mouse;
    mouse.reset();
    mouse.set_position(600, 400);
    mouse.set_horizontal_range(0, 100);
    EXPECT_EQ(mouse.x(), 100);
    // Unless the bounds were swapped, no position could satisfy both of them.
    mouse.set_vertical_range(500, 400);  // upside down: taken as 400..500
    EXPECT_EQ(mouse.min_y(), 400);
    EXPECT_EQ(mouse.max_y(), 500);
    EXPECT_EQ(mouse.y(), 400);
}

TEST(MouseRead, FollowsThePointerClampedAndHalvesNothing) {
    // Script positions are in 640x480 pixels and the driver counts two units for each, so 639, 479
    // becomes 1278, 958 before it is held at 1247, 944.
    test::ReaderFixture f("move 639 479\nframes 1\n");
    f.pc.mouse_reset();
    f.pc.mouse_set_horizontal_range(0, 1247);
    f.pc.mouse_set_vertical_range(0, 944);
    const platform::MouseState s = f.pc.mouse_read();
    EXPECT_EQ(s.x, 1247);  // the pointer at 1278 is held at the range's end
    EXPECT_EQ(s.y, 944);
}

// The script never moves the pointer, so the read must return the position the program set,
// already held in range: -1 reads as 0.
TEST(MouseRead, SetPositionMovesWhatTheNextReadSees) {
    test::ReaderFixture f("frames 5\n");
    f.pc.mouse_reset();
    f.pc.mouse_set_horizontal_range(0, 1247);
    f.pc.mouse_set_position(-1, 30);
    const platform::MouseState s = f.pc.mouse_read();
    EXPECT_EQ(s.x, 0);
    EXPECT_EQ(s.y, 30);
}

TEST(MouseReset, WithoutAMouseReportsNoneInstalled) {
    test::ReaderFixture f("no-mouse\n");
    EXPECT_FALSE(f.pc.mouse_reset());
}

}  // namespace
}  // namespace vx
