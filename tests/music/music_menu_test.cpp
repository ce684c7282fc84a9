// The music menu through vxplay: its box, and what each line and button does with the music, click by
// click (a shot after each click marks where its action ended).
#include <gtest/gtest.h>

#include "support/fixture_content.h"
#include "support/issue_fixture.h"
#include "support/vxplay_run.h"

namespace vx {
namespace {

using test::IssueFixture;

constexpr const char* to_music_menu =
    "key i\nkey 1\nkey 2\nkey 3\nkey 0\nframes 300\nclick 100 100\nframes 5\nclick 240 450\nshot box.png\n";

// The music events (loads, starts, stops, volume writes) between two trace lines.
std::vector<std::string> music_events(const test::VxplayResult& result, const std::string& from, const std::string& to) {
    const int begin = test::trace_index(result, from);
    const int end = test::trace_index(result, to, begin);
    EXPECT_GE(begin, 0) << from;
    EXPECT_GT(end, begin) << to;
    std::vector<std::string> events;
    for (int i = begin + 1; i < end; ++i) {
        const std::string& e = result.trace[static_cast<std::size_t>(i)];
        if (e.rfind("module", 0) == 0 || e.rfind("volume", 0) == 0) events.push_back(e);
    }
    return events;
}

std::vector<std::string> fade_then(std::vector<std::string> after) {
    std::vector<std::string> events;
    for (int v = 63; v >= 1; --v) events.push_back("volume " + std::to_string(v));
    events.push_back("module stop");
    events.push_back("module release");
    events.insert(events.end(), after.begin(), after.end());
    return events;
}

TEST(MusicMenu, EachLineSwitchesTheMusicAsItsRecordSays) {
    IssueFixture issue("music-menu");
    issue.set_fixed_blob(data::blob_module_2, test::make_module(2));
    issue.write();
    const auto result = test::run_vxplay(issue.folder(), std::string(to_music_menu) +
                                                             "click 300 200\nshot 1.png\n"  // module 1's credit
                                                             "click 40 200\nshot 2.png\n"   // module 1, playing
                                                             "click 40 184\nshot 3.png\n"   // off
                                                             "click 40 184\nshot 4.png\n"   // off again
                                                             "click 40 216\nshot 5.png\n"   // module 2 after off
                                                             "click 380 450\nshot 6.png\n"  // the quit button
                                                             "click 4 200\nshot 7.png\n"    // left of the hit area
                                                             "click 32 200\nshot 8.png\n"   // module 1, left of the box
                                                             "click 240 450\nshot 9.png\n"  // back to the menu
                                                             "click 380 450\n");
    ASSERT_EQ(result.exit_code, 0) << result.standard_error;
    const std::vector<std::string> start_1 = {"module load RO#44_1.MOD", "volume 63", "module start"};
    const std::vector<std::string> start_2 = {"module load RO#44_2.MOD", "volume 63", "module start"};
    struct Step {
        const char* after;
        const char* until;
        std::vector<std::string> events;
    } steps[] = {
        {"shot box.png", "shot 1.png", {}},
        {"shot 1.png", "shot 2.png", fade_then(start_1)},
        {"shot 2.png", "shot 3.png", fade_then({})},
        {"shot 3.png", "shot 4.png", {}},
        {"shot 4.png", "shot 5.png", start_2},
        {"shot 5.png", "shot 6.png", {}},
        {"shot 6.png", "shot 7.png", {}},
        {"shot 7.png", "shot 8.png", fade_then(start_1)},
        {"shot 8.png", "shot 9.png", {}},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(music_events(result, step.after, step.until), step.events) << step.after << " .. " << step.until;
    }
    // Module 1 goes on behind the menu and fades out at the exit.
    EXPECT_EQ(music_events(result, "shot 9.png", "exit 0"), fade_then({}));
}

bool is_box_yellow(const platform::PngPicture& shot, int x, int y) {
    const std::uint32_t rgb = shot.pixels[static_cast<std::size_t>(y * shot.width + x)];
    return (rgb >> 16) > 240 && ((rgb >> 8) & 0xFF) > 240 && (rgb & 0xFF) < 16;
}

// Whether every pixel of text cell (column, row) is the box's yellow.
bool cell_filled(const platform::PngPicture& shot, int column, int row) {
    for (int y = row * 16; y < row * 16 + 16; ++y) {
        for (int x = column * 8; x < column * 8 + 8; ++x) {
            if (!is_box_yellow(shot, x, y)) return false;
        }
    }
    return true;
}

TEST(MusicMenu, DrawsItsElevenLinesFromColumn8Row5InYellow) {
    IssueFixture issue("music-menu-box");
    // A full block (0xDB) at the first character of the first line and the last of the last line.
    issue.set_music_menu_line(0, "\xDB");
    issue.set_music_menu_line(10, std::string(59, ' ') + "\xDB");
    issue.write();
    const auto result = test::run_vxplay(issue.folder(), std::string(to_music_menu) + "click 240 450\nclick 380 450\n");
    ASSERT_EQ(result.exit_code, 0) << result.standard_error;
    const auto shot = test::read_shot(issue.folder(), "box.png");
    ASSERT_EQ(shot.width, 640);
    EXPECT_TRUE(cell_filled(shot, 8, 5));
    EXPECT_TRUE(cell_filled(shot, 67, 15));
    EXPECT_FALSE(cell_filled(shot, 9, 5));
    EXPECT_FALSE(cell_filled(shot, 66, 15));
    EXPECT_FALSE(cell_filled(shot, 8, 4));
}

}  // namespace
}  // namespace vx
