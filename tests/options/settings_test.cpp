// The settings file: its place, its lines, and the answers it remembers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "desktop/settings_file.h"

namespace vx::platform {
namespace {

// The display question is answered by a digit that indexes this list, so the order matters: '0'
// stands for "Window, 640x480" and '1' for "Window, 1280x960".
const std::vector<std::string> choices = {"Window, 640x480", "Window, 1280x960", "Fullscreen"};

// The first argument wins only when it is an absolute path. Null, empty and relative values fall
// back to .config under the second argument, and with neither there is no path at all.
TEST(SettingsFile, ItsPlaceFollowsTheXdgRules) {
    EXPECT_EQ(settings_path("/cfg", "/home/u"), std::filesystem::path("/cfg/vortamellix44/settings"));
    EXPECT_EQ(settings_path(nullptr, "/home/u"), std::filesystem::path("/home/u/.config/vortamellix44/settings"));
    EXPECT_EQ(settings_path("", "/home/u"), std::filesystem::path("/home/u/.config/vortamellix44/settings"));
    EXPECT_EQ(settings_path("relative", "/home/u"), std::filesystem::path("/home/u/.config/vortamellix44/settings"));
    EXPECT_FALSE(settings_path(nullptr, nullptr).has_value());
}

TEST(SettingsFile, ReadsWhatItWritesAndWhatAHandWrites) {
    // Each field gets a value, so the whole-struct comparison below would notice one that the
    // writer or the parser drops.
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

    // Hand-made input covers what the writer need not produce: indented comments, blank lines,
    // trailing comments, and spaces missing or doubled around the key, the equals sign and the
    // value.
    const Settings hand = parse_settings("  # mine\n\nmusic=no   # quiet\n display =  Fullscreen \nscaling=fit\n", "f");
    EXPECT_EQ(hand.scaling, PictureScaling::fit);
    EXPECT_EQ(parse_settings("scaling = whole", "f").scaling, PictureScaling::whole_number);
    // A key that is absent stays empty instead of taking a default, so "never answered" can be
    // told apart from a real choice.
    EXPECT_FALSE(parse_settings("music = yes", "f").scaling.has_value());
    EXPECT_EQ(hand.music, false);
    EXPECT_EQ(hand.display, "Fullscreen");
    EXPECT_FALSE(hand.sound_output.has_value());
}

TEST(SettingsFile, BrokenLinesNameTheFileAndTheLine) {
    const std::pair<const char*, const char*> broken[] = {
        {"music = maybe\n", "f:1: "},  {"\nwindow = 3\n", "f:2: "},      {"music\n", "f:1: "},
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
    // Value-initialised keys are all empty, which means "not asked". Only the three questions
    // filled in below may change the old settings.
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
    // The display is stored as its text, not its digit: '1' became choices[1]. Going back to a key
    // looks the text up in the current list, so a changed list cannot silently select another
    // display.
    EXPECT_EQ(now.display, "Window, 1280x960");

    const StartAnswers::Keys keys = remembered_keys(now, choices);
    // The capital 'I' came back as 'i', because the setting holds only true or false and not the
    // key typed.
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

// What an error echoes of the file is escaped and short: no escape sequence reaches the terminal,
// no 10 MB value fills it.
TEST(SettingsFile, ErrorsEchoValuesEscapedAndShort) {
    const std::pair<std::string, std::string> cases[] = {
        {"music = \x1b[2J\x1b]0;owned\x07\n", "'\\x1b[2J\\x1b]0;owned\\x07'"},
        {"scaling = " + std::string(10'000, 'w') + "\n", "... (10000 characters)"},
        {std::string(5'000, 'n') + "\n", "... (5000 characters)"},
    };
    for (const auto& [text, shown] : cases) {
        try {
            parse_settings(text, "f");
            ADD_FAILURE() << "no error";
        } catch (const SettingsError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(shown), std::string::npos) << message.substr(0, 200);
            EXPECT_LT(message.size(), 200u) << message.substr(0, 200);
            EXPECT_EQ(message.find('\x1b'), std::string::npos);
        }
    }
}

// A line of a name this version does not know is said and kept; the known ones still count.
TEST(SettingsFile, AnUnknownNameIsSaidAndTheRestIsUsed) {
    std::vector<std::string> warnings;
    const Settings s = parse_settings("music = no\nvolume = 3\n", "f", &warnings);
    EXPECT_EQ(s.music, false);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "f:2: unknown name 'volume', the line is left alone");
}

// A rewrite changes the values and nothing else of the file: comments, blank lines and lines of
// unknown names stay where they are, a value stays on its line with its comment.
TEST(SettingsFile, ARewriteKeepsTheUsersLines) {
    Settings s;
    s.music = true;
    s.display = "Fullscreen";
    s.scaling = PictureScaling::whole_number;
    const std::string old_text = "# mine\n\nmusic = no   # quiet evenings\nvolume = 3\nreplay-rate = 2\nmusic = no\n";
    EXPECT_EQ(updated_settings(old_text, s),
              "# mine\n\nmusic = yes  # quiet evenings\nvolume = 3\ndisplay = Fullscreen\nscaling = whole\n");
    EXPECT_EQ(updated_settings("", s), format_settings(s));
}

TEST(SettingsFile, ARewriteKeepsTheModeAndWritesThroughALink) {
    const std::filesystem::path folder = std::filesystem::path(VX_TEST_TMP) / "settings-link";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "dotfiles");
    std::filesystem::create_directories(folder / "config" / "vortamellix44");
    const std::filesystem::path real = folder / "dotfiles" / "vx44-settings";
    const std::filesystem::path link = folder / "config" / "vortamellix44" / "settings";
    std::ofstream(real) << "# kept\nmusic = no\n";
    std::filesystem::permissions(real, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::create_symlink("../../dotfiles/vx44-settings", link);
    Settings s;
    s.music = true;
    save_settings(link, s);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    std::ifstream in(real);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "# kept\nmusic = yes\n");
    EXPECT_EQ(std::filesystem::status(real).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "dotfiles"), {}), 1);
}

TEST(SettingsFile, AFilePastASaneSizeIsRefusedUnread) {
    const std::filesystem::path folder = std::filesystem::path(VX_TEST_TMP) / "settings-huge";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "settings";
    std::ofstream(file) << std::string(largest_settings_file, '#') << "\nmusic = no\n";
    try {
        load_settings(file);
        ADD_FAILURE() << "no error";
    } catch (const SettingsError& error) {
        EXPECT_NE(std::string(error.what()).find("is larger than 65536 bytes"), std::string::npos) << error.what();
    }
}

// The window size asked for is remembered with the window choice it answered, and let go when
// another choice is made.
TEST(SettingsFile, TheWindowAskedForIsRememberedWithItsChoice) {
    StartAnswers::Keys answered{};
    answered[index_of(Question::display_choice)] = '0';
    const Settings asked = with_answers({}, answered, choices, Size{1000, 700});
    EXPECT_EQ(asked.display, "Window, 640x480");
    EXPECT_EQ(asked.window, (Size{1000, 700}));
    EXPECT_EQ(parse_settings(format_settings(asked), "f"), asked);
    EXPECT_EQ(with_answers(asked, answered, choices).window, (Size{1000, 700}));  // Enter, as last time
    answered[index_of(Question::display_choice)] = '2';
    EXPECT_EQ(with_answers(asked, answered, choices).window, std::nullopt);
    answered[index_of(Question::display_choice)] = '1';
    EXPECT_EQ(with_answers(asked, answered, choices).window, std::nullopt);
}

TEST(SettingsFile, SaveMakesTheFolderAndLoadReadsItBack) {
    const std::filesystem::path folder = std::filesystem::path(VX_TEST_TMP) / "settings-save";
    // Files left by an earlier run would break the check that nothing is remembered yet.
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
    // This creates a folder under the settings file's own name, which is why the file had to be
    // removed first.
    std::filesystem::create_directories(file);
    EXPECT_THROW(load_settings(file), SettingsError);
}

}  // namespace
}  // namespace vx::platform
