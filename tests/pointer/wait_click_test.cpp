// wait_click polls until the left button is down and answers where the cursor is; it does not wait
// for a release, and the right button alone never ends it.
#include <gtest/gtest.h>

#include <memory>

#include "backends/headless/headless_backend.h"
#include "backends/headless/script.h"
#include "data/issue_tables.h"
#include "platform/platform.h"
#include "shell/pointer_input.h"
#include "shell/reader.h"
#include "support/reader_fixture.h"

namespace vx::shell {
namespace {

// A reader on the 640x480 screen with the pointer ranges of init_mouse, its input from the script.
struct ScriptedReader : test::ReaderFixture {
    explicit ScriptedReader(std::string_view script) : ReaderFixture(script) { on_graphics_screen(); }
};

TEST(WaitClick, ReturnsTheCodeWhereTheLeftButtonWentDown) {
    ScriptedReader s("move 300 200\nmove 40 120\ndown\nframes 1\n");
    EXPECT_EQ(wait_click(*s.reader), menu_row_code(0));
    EXPECT_EQ(s.reader->screen.cursor.cursor_x, 40);
    EXPECT_EQ(s.reader->screen.cursor.cursor_y, 120);
}

TEST(WaitClick, HeldButtonAnswersAgainAtOnce) {
    ScriptedReader s("move 30 450\ndown\nframes 2\nmove 620 450\nframes 2\n");
    EXPECT_EQ(wait_click(*s.reader), button_left_arrow);
    EXPECT_EQ(wait_click(*s.reader), button_left_arrow);
    EXPECT_EQ(wait_click(*s.reader), button_credits);
}

TEST(WaitClick, RightButtonAloneNeverReturns) {
    // The script runs out while wait_click still polls.
    ScriptedReader s("move 30 450\nright-down\nframes 3\nright-up\nframes 3\n");
    EXPECT_THROW(wait_click(*s.reader), platform::ScriptEnded);
}

}  // namespace
}  // namespace vx::shell
