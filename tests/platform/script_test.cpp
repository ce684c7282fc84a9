// The headless script: parsing, and when its commands take effect.
#include <gtest/gtest.h>

#include "backends/headless/script.h"
#include "support/reader_fixture.h"

namespace vx {
namespace {

using platform::Script;
using platform::ScriptError;

TEST(ScriptParse, RejectsBadLinesNamingTheLine) {
    struct Case {
        const char* text;
        const char* message_part;
    };
    for (const Case c : {Case{"move 10\n", "script:1: 'move' takes 2"}, Case{"frames 1\nfly\n", "script:2: unknown command"},
                         Case{"click 640 10\n", "outside the 640x480"}, Case{"key ab\n", "one character"},
                         Case{"frames x\n", "not a number"}, Case{"frames 1\nno-mouse\n", "before every other"}}) {
        try {
            Script::parse(c.text);
            ADD_FAILURE() << c.text;
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message_part), std::string::npos) << e.what();
        }
    }
}

// Options set flags and add no command, and neither do comments or blank lines, so only the key
// and the shot are left to count.
TEST(ScriptParse, CommentsBlankLinesAndOptions) {
    const Script s = Script::parse("no-display\n# a comment\n\nkey esc  # trailing\nshot a.png\n");
    EXPECT_TRUE(s.no_display);
    EXPECT_FALSE(s.no_mouse);
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].character, 27);
    EXPECT_EQ(s.commands[0].scan_code, 0x01);
    EXPECT_EQ(s.commands[1].file, "a.png");
}

// Keys without a character give 0 and are told apart by scan code alone. Ctrl with a letter keeps
// that letter's scan code but gives its place in the alphabet: q is the 17th.
TEST(ScriptParse, NamedKeysAndTheWheel) {
    struct Case {
        const char* key;
        std::uint8_t character, scan_code;
    };
    const Case cases[] = {
        {"pgdn", 0, 0x51},  {"pgup", 0, 0x49},  {"left", 0, 0x4B},    {"right", 0, 0x4D},   {"up", 0, 0x48},
        {"down", 0, 0x50},  {"tab", 9, 0x0F},   {"backspace", 8, 0x0E}, {"enter", 13, 0x1C}, {"space", ' ', 0x39},
        {"ctrl-q", 17, 0x10}, {"m", 'm', 0x32},
    };
    for (const Case& c : cases) {
        const Script s = Script::parse(std::string("key ") + c.key + "\n");
        ASSERT_EQ(s.commands.size(), 1u);
        EXPECT_EQ(s.commands[0].character, c.character) << c.key;
        EXPECT_EQ(s.commands[0].scan_code, c.scan_code) << c.key;
    }
    const Script wheel = Script::parse("wheel-up\nwheel-down\n");
    ASSERT_EQ(wheel.commands.size(), 2u);
    EXPECT_EQ(wheel.commands[0].kind, platform::ScriptCommand::Kind::wheel_up);
    EXPECT_EQ(wheel.commands[1].kind, platform::ScriptCommand::Kind::wheel_down);
    // An unknown key name, Ctrl with something other than a letter, and an argument to a command
    // that takes none.
    for (const char* bad : {"key pagedown\n", "key ctrl-1\n", "wheel-up 2\n"}) EXPECT_THROW(Script::parse(bad), ScriptError) << bad;
}

// The press is held until a read has seen it, so a click cannot come and go between two reads. The
// first read reports the button down, the second reports it up. The position is doubled into mouse
// units: 100, 50 reads as 200, 100.
TEST(HeadlessClick, ButtonStaysDownUntilTheProgramHasReadItThenIsReleased) {
    test::ReaderFixture f("click 100 50\nframes 2\n");
    f.pc.mouse_reset();
    f.pc.mouse_set_horizontal_range(0, 1247);
    f.pc.mouse_set_vertical_range(0, 944);
    const platform::MouseState pressed = f.pc.mouse_read();
    EXPECT_EQ(pressed.buttons & 1, 1);
    EXPECT_EQ(pressed.x, 200);
    EXPECT_EQ(pressed.y, 100);
    EXPECT_EQ(f.pc.mouse_read().buttons & 1, 0);
}

// The port gives the scan code on a press and the same code with bit 7 set on a release. Once the
// BIOS read has taken the key, the port shows 0x17 | 0x80 = 0x97, the release of I.
TEST(HeadlessKeys, KeyReachesTheBiosAndThePortSeesPressThenRelease) {
    test::ReaderFixture f("key i\nframes 3\n");
    EXPECT_EQ(f.pc.bios_read_key(), 'i');
    EXPECT_EQ(f.pc.read_keyboard_port(), 0x17 | 0x80);
}

TEST(HeadlessKeys, EscHeldIsWhatThePortReportsUntilReleased) {
    test::ReaderFixture f("esc-down\nframes 10\nesc-up\nframes 100\n");
    int held_reads = 0;
    std::uint8_t code = 0;
    while ((code = f.pc.read_keyboard_port()) == 0x01) ++held_reads;
    // The loop stops at the first code other than 0x01, so this is the release of Esc, 0x81.
    EXPECT_EQ(code, 0x81);
    EXPECT_EQ(held_reads, 10);  // one read a frame until the 10 frames have passed
    // With no newer key the port repeats its last code instead of going back to 0.
    EXPECT_EQ(f.pc.read_keyboard_port(), 0x81);
}

TEST(HeadlessScript, EndingWhileTheProgramWaitsIsReported) {
    test::ReaderFixture f("frames 2\n");
    // No key ever comes, so the endless loop can only be left by the exception; without it the
    // test would hang.
    EXPECT_THROW(
        {
            for (;;) f.pc.bios_read_key();
        },
        platform::ScriptEnded);
    // The script's two frames must have passed before its end was reported.
    EXPECT_GE(f.pc.tick_count(), 2u);
}

// A program polling the mouse in a loop would otherwise never let time advance. Ten reads cost
// exactly ten ticks, and the script's 100 frames keep it from ending during the loop.
TEST(HeadlessFrames, AMouseReadWithNothingNewLetsOneFramePass) {
    test::ReaderFixture f("frames 100\n");
    f.pc.mouse_reset();
    const std::uint64_t start = f.pc.tick_count();
    for (int i = 0; i < 10; ++i) f.pc.mouse_read();
    EXPECT_EQ(f.pc.tick_count() - start, 10u);
}

}  // namespace
}  // namespace vx
