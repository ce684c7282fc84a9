// The cursor in save mode: the floppy disk while it lasts, also across page turns, the arrow again
// after it, and the image change that waits for a move when the cursor stands at x 0.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "data/cursor_images.h"
#include "data/menu_palette.h"
#include "platform/platform.h"
#include "shell/reader.h"
#include "shell/startup.h"
#include "support/issue_fixture.h"
#include "support/reader_fixture.h"
#include "support/script_steps.h"
#include "support/vxplay_run.h"
#include "viewers/save_mode.h"

namespace vx {
namespace {

using Image = data::CursorPixels;

// True when every opaque pixel of `image`, put at (x, y), shows in the shot in its menu colour.
bool shows_cursor(const platform::PngPicture& shot, int x, int y, const Image& image) {
    const auto palette = data::built_in_menu_palette();
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 16; ++column) {
            const std::uint8_t index = image[static_cast<std::size_t>(row * 16 + column)];
            if (index == 0) continue;
            const std::size_t p = std::size_t{index} * 3;
            const std::uint32_t rgb = std::uint32_t{platform::dac_to_8bit(palette[p])} << 16 |
                                      std::uint32_t{platform::dac_to_8bit(palette[p + 1])} << 8 |
                                      platform::dac_to_8bit(palette[p + 2]);
            if (shot.pixels[static_cast<std::size_t>((y + row) * shot.width + x + column)] != rgb) return false;
        }
    }
    return true;
}

TEST(SaveModeCursor, IsTheDiskThroughPageTurnsAndTheArrowAgainWithoutARedraw) {
    test::IssueFixture issue("save-cursor");
    issue.write();
    const auto result = test::run_vxplay(issue.folder(),
                                         test::steps::open_menu +
                                         "click 300 450\nshot entered.png\n"      // save mode: one pixel left
                                         "click 100 450\nmove 200 300\nshot turned.png\n"
                                         "click 300 450\nshot left.png\n" +
                                         test::steps::dos);
    ASSERT_EQ(result.exit_code, 0) << result.standard_error;
    const auto entered = test::read_shot(issue.folder(), "entered.png");
    const auto turned = test::read_shot(issue.folder(), "turned.png");
    const auto left = test::read_shot(issue.folder(), "left.png");
    EXPECT_TRUE(shows_cursor(entered, 299, 450, data::disk_image));
    EXPECT_TRUE(shows_cursor(turned, 200, 300, data::disk_image));
    EXPECT_TRUE(shows_cursor(left, 299, 450, data::arrow_image));
    EXPECT_FALSE(shows_cursor(left, 299, 450, data::disk_image));

    // The page turn redrew the menu; leaving save mode did not.
    const int turned_at = test::trace_index(result, "shot turned.png");
    const int left_at = test::trace_index(result, "shot left.png");
    EXPECT_GE(test::trace_index(result, "refresh off", test::trace_index(result, "shot entered.png")), 0);
    ASSERT_GT(left_at, turned_at);
    int redraw_events = 0;
    for (int i = turned_at; i < left_at; ++i) {
        const std::string& event = result.trace[static_cast<std::size_t>(i)];
        redraw_events += event.rfind("refresh", 0) == 0 || event.rfind("dac", 0) == 0;
    }
    EXPECT_EQ(redraw_events, 0);
}

// A reader on a headless 640x480 screen of zeros, with the screen's bytes kept at every shot.
struct ScreenReader : test::ReaderFixture {
    explicit ScreenReader(std::string_view script) : ReaderFixture(script) {
        backend.set_shot_handler([this](const std::filesystem::path& file, const platform::Frame&) {
            const std::uint8_t* screen = pc.vga().svga_screen();
            screens[file.filename().string()].assign(screen, screen + platform::Vga::svga_screen_bytes);
        });
        pc.set_display_mode(2);
        shell::init_mouse(*reader);
    }
    Image block_at(const std::string& shot, int x, int y) const {
        Image block{};
        const std::vector<std::uint8_t>& screen = screens.at(shot);
        for (int row = 0; row < 16; ++row) {
            for (int column = 0; column < 16; ++column) {
                block[static_cast<std::size_t>(row * 16 + column)] = screen[static_cast<std::size_t>((y + row) * 640 + x + column)];
            }
        }
        return block;
    }

    std::map<std::string, std::vector<std::uint8_t>> screens;
};

TEST(SaveModeCursor, AtTheLeftEdgeTheDiskShowsOnlyAfterTheNextMove) {
    ScreenReader s("move 0 200\nframes 30\nshot still.png\nmove 10 200\nshot moved.png\nclick 300 450\n");
    display::poll_cursor(s.reader->screen);  // the arrow at (0, 200)
    ASSERT_EQ(s.reader->screen.cursor.cursor_x, 0);

    viewers::save_mode(*s.reader);

    const auto events = s.trace.events();
    EXPECT_NE(std::find(events.begin(), events.end(), "mouse set position -1 400 -> 0 400"), events.end());
    EXPECT_EQ(s.block_at("still.png", 0, 200), data::arrow_image);
    EXPECT_EQ(s.block_at("moved.png", 10, 200), data::disk_image);
    EXPECT_EQ(s.block_at("moved.png", 0, 200)[0], 0);  // the arrow's place restored
    EXPECT_EQ(s.reader->screen.cursor.cursor_image, &data::arrow_image);
}

}  // namespace
}  // namespace vx
