// The music question on the text screen: its setup screen cell by cell, the four answer keys, every
// other key ignored, and the player's own set-up dialogue after a yes.
#include <gtest/gtest.h>

#include "music/music.h"
#include "music_fixture.h"

namespace vx {
namespace {

using platform::Vga;

// The setup screen as the user sees it, written out row by row (cp437: 0xDA 0xC4 0xBF 0xB3 0xC0 0xD9
// are the single-line frame, 0xA0 a, 0x94 o, 0xA1 i, 0xA2 o, 0x82 e with accents).
std::vector<std::string> expected_setup_screen() {
    std::vector<std::string> rows(Vga::text_rows, std::string(Vga::text_columns, ' '));
    auto put = [&](int row, int column, const std::string& text) { rows[row].replace(column, text.size(), text); };
    put(0, 14, "\xDA" + std::string(49, '\xC4') + "\xBF");
    put(1, 14, "\xB3");
    put(1, 31, "VORTAMELLIX #44");
    put(1, 64, "\xB3");
    put(2, 14, "\xB3");
    put(2, 36, "SETUP");
    put(2, 64, "\xB3");
    put(3, 14, "\xC0" + std::string(49, '\xC4') + "\xD9");
    put(5, 0, "FIGYELEM!");
    put(7, 0, "Megint viszonylag sok\xA0ig tart a f\x94" "c\xA1m kirak\xA0sa, sz\xA2val egy kicsit v\xA0rni kell.");
    put(10, 0, "Akarsz zen\x82t? (I/N)");
    return rows;
}

std::vector<std::string> text_screen(const Vga& vga) {
    std::vector<std::string> rows;
    for (int row = 0; row < Vga::text_rows; ++row) {
        std::string line;
        for (int column = 0; column < Vga::text_columns; ++column) {
            line += static_cast<char>(vga.text()[static_cast<std::size_t>(row * Vga::text_columns + column)].character);
        }
        rows.push_back(line);
    }
    return rows;
}

TEST(MusicQuestion, ShowsTheSetupScreenAndIgnoresEveryKeyButTheFourAnswers) {
    test::MusicReader run("key x\nkey j\nkey enter\nkey space\nkey 1\nkey n\n", {});
    music::ask_music(run.r());
    EXPECT_EQ(text_screen(run.pc.vga()), expected_setup_screen());
    // The prompt ends with a CR alone: the cursor rests at the start of its row.
    EXPECT_EQ(run.pc.vga().cursor_row(), 10);
    EXPECT_EQ(run.pc.vga().cursor_column(), 0);
    EXPECT_FALSE(run.r().music.music_enabled);
    EXPECT_EQ(run.backend.commands_left(), 0u) << "every ignored key was read";
    const auto events = run.trace.events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "player setup"), 0);
}

struct Answer {
    const char* key;
    bool music;
};

TEST(MusicQuestion, YesSetsMusicAndRunsThePlayerSetUpOnAClearedScreenNoReturnsAtOnce) {
    for (const Answer answer : {Answer{"i", true}, Answer{"I", true}, Answer{"n", false}, Answer{"N", false}}) {
        SCOPED_TRACE(answer.key);
        // After a yes the set-up dialogue takes an output, a rate and a style.
        test::MusicReader run(std::string("key ") + answer.key + "\nkey 1\nkey 2\nkey 3\n", {});
        music::ask_music(run.r());
        EXPECT_EQ(run.r().music.music_enabled, answer.music);
        const auto events = run.trace.events();
        const auto setup = std::find(events.begin(), events.end(), "player setup");
        EXPECT_EQ(setup != events.end(), answer.music);
        if (!answer.music) continue;
        // Text mode again (the screen cleared) right before the player's dialogue.
        EXPECT_EQ(*(setup - 1), "mode text");
        EXPECT_EQ(run.backend.commands_left(), 0u);
        EXPECT_EQ(text_screen(run.pc.vga())[0].substr(0, 20), "Module player set-up");
    }
}

TEST(PlayerSetUp, TakesOneKeyPerQuestionAndIgnoresKeysOutsideTheChoices) {
    // Output: only 1 and 0 exist; rate 1..3; style 1..4.
    test::MusicReader run("key i\nkey 2\nkey a\nkey 0\nkey 0\nkey 4\nkey 3\nkey 5\nkey 9\nkey 4\n", {});
    music::ask_music(run.r());
    EXPECT_EQ(run.backend.commands_left(), 0u);
    const auto events = run.trace.events();
    std::vector<std::string> keys;
    for (const auto& e : events) {
        if (e.rfind("key ", 0) == 0) keys.push_back(e);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"key i", "key 2", "key a", "key 0", "key 0", "key 4", "key 3", "key 5",
                                              "key 9", "key 4"}));
    // The rate question followed the third key read after the yes (the 0), the style question the 3.
    const auto rate = std::find(events.begin(), events.end(), "print \"\\r\\nReplay rate:\"");
    const auto style = std::find(events.begin(), events.end(), "print \"\\r\\nReplay style:\"");
    ASSERT_NE(rate, events.end());
    ASSERT_NE(style, events.end());
    EXPECT_EQ(std::count(events.begin(), rate, "key 0"), 1);
    EXPECT_EQ(std::count(rate, style, "key 3"), 1);
    EXPECT_EQ(std::count(rate, style, "key 4"), 1);
}

}  // namespace
}  // namespace vx
