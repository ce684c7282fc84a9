// play_module and stop_module on an in-process reader: the fade-out's volume writes frame by frame, a
// second stop, a module file that is gone, and nothing at all without music.
#include <gtest/gtest.h>

#include <fstream>

#include "common/fatal_error.h"
#include "music/music.h"
#include "music_fixture.h"
#include "support/fixture_content.h"

namespace vx {
namespace {

// Empties the folder first, so files from an earlier run can't affect the result. Tests need
// different names, or one would delete the other's folder.
std::filesystem::path folder_with_module(const std::string& name) {
    const auto folder = std::filesystem::path(VX_TEST_TMP) / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto module = test::make_module(4);
    // The stream is a temporary: it is closed at the end of this statement, so the module is fully
    // on disk before a test opens it.
    std::ofstream(folder / music::module_1_file, std::ios::binary)
        .write(reinterpret_cast<const char*>(module.data()), static_cast<std::streamsize>(module.size()));
    return folder;
}

// The events of one stop_module, from its first volume write on, with their frames.
std::vector<std::pair<std::uint64_t, std::string>> stop_events(const test::MusicReader& m, std::size_t from) {
    std::vector<std::pair<std::uint64_t, std::string>> events;
    const auto& lines = m.trace.lines();
    for (std::size_t i = from; i < lines.size(); ++i) {
        // Only the first space separates frame from event, since events contain spaces themselves:
        // "12 volume 63" gives 12 and "volume 63".
        const std::size_t space = lines[i].find(' ');
        const std::string event = lines[i].substr(space + 1);
        // Palette events are left out so that they don't shift the positions the caller checks.
        if (event.rfind("dac ", 0) == 0) continue;
        events.emplace_back(std::stoull(lines[i].substr(0, space)), event);
    }
    return events;
}

// The 65 events are 63 volume writes, the stop and the release. An idle player goes through the
// same fade, so the second call must give the same list and take the same time.
TEST(StopModule, Writes63DownTo1EachFollowedByOneRetraceThenStopsAndTwiceChangesNothingElse) {
    const auto folder = folder_with_module("stop-module");
    test::InFolder in_folder(folder);
    // The three keys answer the set-up's questions about output, rate and style.
    test::MusicReader m("key 1\nkey 2\nkey 3\n", {});
    m.pc.player_setup();
    music::play_module(m.r(), music::module_1_file);
    for (int call = 0; call < 2; ++call) {
        SCOPED_TRACE(call == 0 ? "playing" : "again, idle");
        // Taken afresh in each pass, so the second stop is measured from its own first event and
        // frame.
        const std::size_t from = m.trace.lines().size();
        const std::uint64_t start = m.pc.tick_count();
        music::stop_module(m.r());
        const auto events = stop_events(m, from);
        // Fatal on a mismatch, because the checks below index up to events[64].
        ASSERT_EQ(events.size(), 65u);
        for (int k = 0; k < 63; ++k) {
            EXPECT_EQ(events[k].second, "volume " + std::to_string(63 - k));
            EXPECT_EQ(events[k].first, start + static_cast<std::uint64_t>(k));
        }
        EXPECT_EQ(events[63].second, "module stop");
        // Volume 1 is written at start + 62, and the retrace after it brings the stop to start +
        // 63.
        EXPECT_EQ(events[63].first, start + 63);
        EXPECT_EQ(events[64].second, "module release");
    }
}

TEST(PlayModule, AModuleFileThatIsGoneIsAFatalErrorNamingIt) {
    const auto folder = folder_with_module("play-missing");
    test::InFolder in_folder(folder);
    // Removed only after the folder became current, so the relative name is looked up here and
    // finds nothing.
    std::filesystem::remove(folder / music::module_1_file);
    test::MusicReader m("key 1\nkey 2\nkey 3\n", {});
    m.pc.player_setup();
    try {
        music::play_module(m.r(), music::module_1_file);
        FAIL() << "no error";
    } catch (const FatalError& error) {
        EXPECT_NE(std::string(error.what()).find("RO#44_1.MOD"), std::string::npos) << error.what();
    }
    // The failure must come before playback begins.
    const auto events = m.trace.events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "module start"), 0);
}

// The module file does exist here, so the silence comes from the switched-off flag and not from a
// failed load.
TEST(MusicOff, PlayAndStopDoNothingAndTakeNoTime) {
    const auto folder = folder_with_module("music-off");
    test::InFolder in_folder(folder);
    test::MusicReader m("", {});
    m.r().music.music_enabled = false;
    const std::size_t before = m.trace.lines().size();
    music::play_module(m.r(), music::module_1_file);
    music::stop_module(m.r());
    music::play_intro(m.r());
    EXPECT_EQ(m.trace.lines().size(), before);
    // Compared with zero, so neither building the reader nor the three calls may wait for a frame.
    EXPECT_EQ(m.pc.tick_count(), 0u);
}

}  // namespace
}  // namespace vx
