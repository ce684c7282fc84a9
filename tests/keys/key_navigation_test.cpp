// Keys and the wheel on the graphics screens become the clicks a mouse would give: the table of keys,
// the click as wait_click sees it, the pacing, and no key left over for later readers of the keyboard.
#include <gtest/gtest.h>

#include <memory>

#include "backends/headless/headless_backend.h"
#include "backends/headless/script.h"
#include "data/issue_tables.h"
#include "platform/key_navigation.h"
#include "platform/platform.h"
#include "shell/pointer_input.h"
#include "shell/reader.h"
#include "support/reader_fixture.h"

namespace vx {
namespace {

using platform::KeyAction;
using namespace shell;

TEST(KeyAction, TableOfKeys) {
    struct Case {
        std::uint8_t character, scan;
        std::optional<KeyAction> action;
    };
    const Case cases[] = {
        {0, 0x51, KeyAction::next_page},      // PgDn
        {0, 0x4D, KeyAction::next_page},      // Right
        {' ', 0x39, KeyAction::next_page},    // Space
        {0, 0x49, KeyAction::previous_page},  // PgUp
        {0, 0x4B, KeyAction::previous_page},  // Left
        {27, 0x01, KeyAction::back},          // Esc
        {8, 0x0E, KeyAction::back},           // Backspace
        {'m', 0x32, KeyAction::music_menu},   {'M', 0x32, KeyAction::music_menu},
        {'s', 0x1F, KeyAction::save_mode},    {'c', 0x2E, KeyAction::credits},
        {0, 0x50, KeyAction::next_row},       // Down
        {0, 0x48, KeyAction::previous_row},   // Up
        {9, 0x0F, KeyAction::other_column},   // Tab
        {13, 0x1C, KeyAction::click_here},    // Enter
        {17, 0x10, KeyAction::quit},          // Ctrl+Q
        {3, 0x2E, std::nullopt},              // Ctrl+C: the window's copy key, no click
        {19, 0x1F, std::nullopt},             // Ctrl+S
        {'3', 0x51, std::nullopt},            // keypad 3 with Num Lock types a digit
        {'x', 0x2D, std::nullopt},            {0, 0x3B, std::nullopt},  // F1
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::key_action(c.character, c.scan), c.action) << int(c.character) << " " << int(c.scan);
    }
}

// A reader on the 640x480 screen with the pointer ranges of init_mouse and the key map of the shell.
struct KeyedReader : test::ReaderFixture {
    explicit KeyedReader(std::string_view script) : ReaderFixture(script) {
        pc.set_key_click_map(key_click_map());
        on_graphics_screen();
    }
};

TEST(KeyClicks, EachKeyClicksItsButton) {
    const std::pair<const char*, InputCode> cases[] = {
        {"key pgdn", button_right_arrow}, {"key right", button_right_arrow}, {"key space", button_right_arrow},
        {"wheel-down", button_right_arrow}, {"key pgup", button_left_arrow}, {"key left", button_left_arrow},
        {"wheel-up", button_left_arrow},    {"key esc", button_up_arrow},    {"key backspace", button_up_arrow},
        {"key m", button_headphones},       {"key s", button_floppy_disk},   {"key c", button_credits},
        {"key ctrl-q", button_dos},
    };
    for (const auto& [command, code] : cases) {
        KeyedReader k(std::string("move 300 300\n") + command + "\nframes 3\n");
        EXPECT_EQ(wait_click(k.r()), code) << command;
    }
}

TEST(KeyClicks, TheClickIsReleasedAndThePointerGoesBack) {
    KeyedReader k("move 300 300\nkey pgdn\nframes 3\n");
    EXPECT_EQ(wait_click(k.r()), button_right_arrow);
    const platform::MouseState after = k.pc.mouse_read();
    EXPECT_EQ(after.buttons & 1, 0);
    EXPECT_EQ(after.x, 600);
    EXPECT_EQ(after.y, 600);
}

TEST(KeyClicks, APointerPlacedByTheProgramStaysWhereItWasPut) {
    KeyedReader k("move 300 300\nkey pgdn\nframes 3\n");
    EXPECT_EQ(wait_click(k.r()), button_right_arrow);
    k.pc.mouse_set_position(100, 100);
    const platform::MouseState after = k.pc.mouse_read();
    EXPECT_EQ(after.buttons & 1, 0);
    EXPECT_EQ(after.x, 100);
    EXPECT_EQ(after.y, 100);
}

TEST(KeyClicks, RowKeysMoveThePointerAndEnterClicksThere) {
    struct Case {
        const char* keys;
        InputCode code;
    };
    const Case cases[] = {
        {"key down\n", menu_row_code(0)},  // from no row to the first
        {"key up\n", menu_row_code(35)},   // from no row to the last
        {"key down\nkey down\nkey down\nkey down\n", menu_row_code(3)},
        {"key down\nkey up\nkey up\n", menu_row_code(34)},  // round the end
        {"key down\nkey down\nkey tab\n", menu_row_code(19)},
        {"key down\nkey down\nkey tab\nkey tab\n", menu_row_code(1)},
    };
    for (const Case& c : cases) {
        KeyedReader k(std::string("move 0 0\n") + c.keys + "key enter\nframes 3\n");
        EXPECT_EQ(wait_click(k.r()), c.code) << c.keys;
    }
    // From a row the mouse points at, Down goes to the next row.
    KeyedReader k("move 400 150\nkey down\nkey enter\nframes 3\n");
    EXPECT_EQ(wait_click(k.r()), menu_row_code(21));
}

TEST(KeyClicks, RowKeysStopOnlyAtTheRowsHandedOver) {
    // Rows 2 and 5 on the left, 21 and 30 on the right; the rest headings and blanks.
    platform::KeyRows rows;
    for (const int row : {2, 5, 21, 30}) rows.set(static_cast<std::size_t>(row));
    struct Case {
        const char* start;  // where the mouse leaves the pointer
        const char* keys;
        InputCode code;
    };
    const Case cases[] = {
        {"0 0", "key down\n", menu_row_code(2)},                        // from no row: the first
        {"0 0", "key up\n", menu_row_code(30)},                         // from no row: the last
        {"0 0", "key down\nkey down\nkey down\n", menu_row_code(21)},  // over the column's end
        {"0 0", "key up\nkey up\nkey up\nkey up\nkey up\n", menu_row_code(30)},  // round the start
        {"0 0", "key tab\n", menu_row_code(2)},                         // from no row: the first
        {"0 0", "key down\nkey down\nkey tab\n", menu_row_code(21)},   // 5 -> the nearest: 21 (row 3)
        {"0 0", "key up\nkey tab\n", menu_row_code(5)},                // 30 (row 12) -> 5
        {"150 120", "key down\n", menu_row_code(2)},                    // from a heading: the next entry
        {"150 250", "key down\n", menu_row_code(21)},                   // from a blank row after 5
        {"400 130", "key up\n", menu_row_code(5)},                      // from right row 19 back to 5
    };
    for (const Case& c : cases) {
        KeyedReader k(std::string("move ") + c.start + "\n" + c.keys + "key enter\nframes 3\n");
        k.pc.set_key_rows(rows);
        EXPECT_EQ(wait_click(k.r()), c.code) << c.start << ": " << c.keys;
    }
}

TEST(KeyClicks, RowKeysOnAPageWithoutEntriesLeaveThePointer) {
    KeyedReader k("move 300 300\nkey down\nkey up\nkey tab\nkey enter\nframes 3\n");
    k.pc.set_key_rows({});
    EXPECT_EQ(wait_click(k.r()), classify_click(300, 300));
    const platform::MouseState after = k.pc.mouse_read();
    EXPECT_EQ(after.x, 600);
    EXPECT_EQ(after.y, 600);
}

TEST(KeyClicks, KeysTypedWhileTheScreenIsBusyGiveOneClick) {
    // A held key's repeats: all typed before the screen reads the pointer again.
    KeyedReader k("frames 3\n");
    for (int i = 0; i < 10; ++i) k.pc.input().type_key(0, platform::scan_page_down);
    EXPECT_EQ(wait_click(k.r()), button_right_arrow);
    EXPECT_THROW(wait_click(k.r()), platform::ScriptEnded);
}

TEST(KeyClicks, AKeyTypedWhileTheLastClickIsReleasedStillClicks) {
    // Backspace's click is read, then Ctrl+Q comes before the read that releases that click.
    KeyedReader k("move 300 300\nkey backspace\nframes 3\n");
    EXPECT_EQ(wait_click(k.r()), button_up_arrow);
    k.pc.input().type_key(0x11, 0x10);
    EXPECT_EQ(wait_click(k.r()), button_dos);
}

TEST(KeyClicks, DifferentKeysTypedBetweenTwoReadsClickInTurn) {
    // Backspace and Ctrl+Q typed so fast that one read finds both: neither is lost.
    KeyedReader k("move 300 300\nframes 3\n");
    k.pc.input().type_key(0x08, platform::scan_backspace);
    k.pc.input().type_key(0x08, platform::scan_backspace);
    k.pc.input().type_key(0x11, 0x10);
    EXPECT_EQ(wait_click(k.r()), button_up_arrow);
    EXPECT_EQ(wait_click(k.r()), button_dos);
    EXPECT_THROW(wait_click(k.r()), platform::ScriptEnded);
}

TEST(KeyClicks, KeysThatClickNothingDoNothing) {
    KeyedReader k("key x\nkey 1\nkey f\nframes 3\n");
    EXPECT_THROW(wait_click(k.r()), platform::ScriptEnded);
}

TEST(KeyClicks, NoKeyOfTheGraphicsScreensPilesUpForLaterReaders) {
    KeyedReader k("key x\nkey pgdn\nframes 3\n");
    EXPECT_EQ(wait_click(k.r()), button_right_arrow);
    EXPECT_TRUE(k.pc.input().bios_keys.empty());
    // Back in text mode keys reach the BIOS again, and only those typed there.
    k.pc.set_text_mode();
    k.pc.input().type_key('y', 0x15);
    EXPECT_EQ(k.pc.bios_read_key(), 'y');
    EXPECT_TRUE(k.pc.input().bios_keys.empty());
}

TEST(KeyClicks, TextModeKeysAndTheWheelClickNothing) {
    platform::HeadlessBackend backend("wheel-down\nkey pgdn\nkey n\n");
    platform::Platform pc(backend, nullptr);
    pc.set_key_click_map(key_click_map());
    pc.set_text_mode();
    EXPECT_EQ(pc.bios_read_key(), 0);  // PgDn: a key without a character
    EXPECT_EQ(pc.bios_read_key(), 'n');
    EXPECT_EQ(pc.input().buttons, 0);
}

TEST(KeyClicks, WithoutAMouseKeysStayKeys) {
    // The missing-mouse message waits for a key in the graphics mode.
    platform::HeadlessBackend backend("no-mouse\nkey x\n");
    platform::Platform pc(backend, nullptr);
    pc.set_key_click_map(key_click_map());
    pc.set_display_mode(2);
    EXPECT_EQ(pc.bios_read_key(), 'x');
}

}  // namespace
}  // namespace vx
