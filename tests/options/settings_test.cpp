// The settings file: its place, its lines, and the answers it remembers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "desktop/settings_file.h"

namespace vx::platform {
namespace {

const std::vector<std::string> choices = {"Window, 640x480", "Window, 1280x960", "Fullscreen"};

TEST(SettingsFile, ItsPlaceFollowsTheXdgRules) {
    EXPECT_EQ(settings_path("/cfg", "/home/u"), std::filesystem::path("/cfg/vortamellix44/settings"));
    EXPECT_EQ(settings_path(nullptr, "/home/u"), std::filesystem::path("/home/u/.config/vortamellix44/settings"));
    EXPECT_EQ(settings_path("", "/home/u"), std::filesystem::path("/home/u/.config/vortamellix44/settings"));
    EXPECT_EQ(settings_path("relative", "/home/u"), std::filesystem::path("/home/u/.config/vortamellix44/settings"));
    EXPECT_FALSE(settings_path(nullptr, nullptr).has_value());
}

TEST(SettingsFile, ReadsWhatItWritesAndWhatAHandWrites) {
    Settings s;
    s.music = true;
    s.sound_output = '1';
    s.replay_rate = '2';
    s.replay_style = '3';
    s.display = "Window, 1280x960";
    s.scaling = PictureScaling::whole_number;
    const Settings back = parse_settings(format_settings(s), "f");
    EXPECT_EQ(back, s);
    EXPECT_EQ(back.music, true);
    EXPECT_EQ(back.sound_output, '1');
    EXPECT_EQ(back.replay_rate, '2');
    EXPECT_EQ(back.replay_style, '3');
    EXPECT_EQ(back.display, "Window, 1280x960");

    const Settings hand = parse_settings("  # mine\n\nmusic=no   # quiet\n display =  Fullscreen \nscaling=fit\n", "f");
    EXPECT_EQ(hand.scaling, PictureScaling::fit);
    EXPECT_EQ(parse_settings("scaling = whole", "f").scaling, PictureScaling::whole_number);
    EXPECT_FALSE(parse_settings("music = yes", "f").scaling.has_value());
    EXPECT_EQ(hand.music, false);
    EXPECT_EQ(hand.display, "Fullscreen");
    EXPECT_FALSE(hand.sound_output.has_value());
}

TEST(SettingsFile, BrokenLinesNameTheFileAndTheLine) {
    const std::pair<const char*, const char*> broken[] = {
        {"music = maybe\n", "f:1: "},  {"\nvolume = 3\n", "f:2: "},      {"music\n", "f:1: "},
        {"replay-rate = 12\n", "f:1: "}, {"display =\n", "f:1: "},
        {"music = no\nscaling = 2x\n", "f:2: "}, {"scaling =\n", "f:1: "},
    };
    for (const auto& [text, where] : broken) {
        try {
            parse_settings(text, "f");
            ADD_FAILURE() << text;
        } catch (const SettingsError& error) {
            EXPECT_EQ(std::string(error.what()).rfind(where, 0), 0u) << error.what();
        }
    }
}

TEST(SettingsFile, RemembersTheAnswersGivenAndOffersThemAsKeys) {
    StartAnswers::Keys answered{};
    answered[index_of(Question::music)] = 'I';
    answered[index_of(Question::sound_output)] = '2';
    answered[index_of(Question::display_choice)] = '1';
    Settings old;
    old.replay_rate = '3';
    const Settings now = with_answers(old, answered, choices);
    EXPECT_EQ(now.music, true);
    EXPECT_EQ(now.sound_output, '2');
    EXPECT_EQ(now.replay_rate, '3');  // not asked this time: kept
    EXPECT_EQ(now.display, "Window, 1280x960");

    const StartAnswers::Keys keys = remembered_keys(now, choices);
    EXPECT_EQ(keys[index_of(Question::music)], 'i');
    EXPECT_EQ(keys[index_of(Question::sound_output)], '2');
    EXPECT_EQ(keys[index_of(Question::replay_rate)], '3');
    EXPECT_EQ(keys[index_of(Question::display_choice)], '1');
    // A display this desktop no longer offers is not offered.
    EXPECT_FALSE(remembered_keys(now, {"Window, 640x480"})[index_of(Question::display_choice)].has_value());
    // Esc at the display set-up is no answer to remember.
    answered[index_of(Question::display_choice)] = 27;
    EXPECT_EQ(with_answers(old, answered, choices).display, std::nullopt);
}

TEST(SettingsFile, SaveMakesTheFolderAndLoadReadsItBack) {
    const std::filesystem::path folder = std::filesystem::path(VX_TEST_TMP) / "settings-save";
    std::filesystem::remove_all(folder);
    const std::filesystem::path file = folder / "vortamellix44" / "settings";
    EXPECT_FALSE(load_settings(file).music.has_value());  // no file yet: nothing remembered
    Settings s;
    s.music = false;
    save_settings(file, s);
    EXPECT_EQ(load_settings(file).music, false);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);  // no temporary left
    // A folder where the file should be cannot be read as settings.
    std::filesystem::remove(file);
    std::filesystem::create_directories(file);
    EXPECT_THROW(load_settings(file), SettingsError);
}

}  // namespace
}  // namespace vx::platform
