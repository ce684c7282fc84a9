// Keys and the wheel on the graphics screens: each navigation key becomes exactly the click a mouse
// would give (a click of a button of the bar, or of the place the pointer stands), or moves the pointer
// from menu row to menu row. The program keeps reading only the mouse; it cannot tell a key's click
// from a hand's.
//
// The places come from the program's hit areas, handed over once by the front (KeyClickMap); the
// platform knows no screen. Which rows hold something to open is handed over by the front whenever it
// draws a menu page, so that the row keys skip headings and blank rows. A key that means nothing on the screen shown clicks where that screen
// ignores the click, so it does nothing there, as the same click with the mouse would.
//
// Keys are taken as clicks only in the 640x480 graphics mode with a mouse installed; there they never
// reach the BIOS buffer, so nothing piles up for a program that reads keys later (the attachment).
//
// Pacing: a key counts when the screen waits for input. The click is held until the program has read
// the press once, then released and the pointer put back where it stood (unless the program moved the
// pointer meanwhile). Repeats of a key typed before its click is taken are dropped, so a held key
// repeats at the pace of the screen, as a held button does; every other key waits its turn.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>

#include "platform/input.h"

namespace vx::platform {

// A hit area in 640x480 screen pixels, bounds inclusive.
struct HitRect {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    int centre_x() const { return (left + right) / 2; }
    int centre_y() const { return (top + bottom) / 2; }
};

inline constexpr int menu_row_count = 36;

// Where the front's screens take clicks: the bar's buttons the keys press, and the menu rows (left
// column top to bottom, then the right column) the pointer moves over.
struct KeyClickMap {
    HitRect previous_page;  // PgUp, Left, wheel up
    HitRect next_page;      // PgDn, Right, Space, wheel down
    HitRect back;           // Esc, Backspace
    HitRect music_menu;     // M
    HitRect save_mode;      // S
    HitRect credits;        // C
    HitRect quit;           // Ctrl+Q
    std::array<HitRect, menu_row_count> rows{};
};

// The rows the pointer keys stop at, by their place in KeyClickMap::rows.
using KeyRows = std::bitset<menu_row_count>;

enum class KeyAction {
    previous_page, next_page, back, music_menu, save_mode, credits, quit,
    next_row, previous_row, other_column, click_here,
};

// The action of a key press given as the BIOS character and the set-1 scan code every backend delivers
// (the window's, the browser's and the scripted one alike). Ctrl and Alt combinations give control
// characters or none and so no action.
std::optional<KeyAction> key_action(std::uint8_t character, std::uint8_t scan_code);

// Set-1 press codes of the navigation keys (the E0-prefixed ones by their final byte).
inline constexpr std::uint8_t scan_backspace = 0x0E;
inline constexpr std::uint8_t scan_tab = 0x0F;
inline constexpr std::uint8_t scan_enter = 0x1C;
inline constexpr std::uint8_t scan_space = 0x39;
inline constexpr std::uint8_t scan_up = 0x48;
inline constexpr std::uint8_t scan_page_up = 0x49;
inline constexpr std::uint8_t scan_left = 0x4B;
inline constexpr std::uint8_t scan_right = 0x4D;
inline constexpr std::uint8_t scan_down = 0x50;
inline constexpr std::uint8_t scan_page_down = 0x51;

class KeyNavigation {
public:
    void set_map(const KeyClickMap& map) { map_ = map; }
    // The rows Down, Up and Tab stop at (all of them until the front says otherwise).
    void set_rows(const KeyRows& rows) { rows_ = rows; }
    bool has_map() const { return map_.has_value(); }
    const std::optional<KeyClickMap>& map() const { return map_; }
    // A key's click is being delivered (pressed, not yet released).
    bool click_in_progress() const { return phase_ != Phase::idle; }
    // Forget a click under way and queued keys (a mode change).
    void reset(InputState& input);
    // At each mouse read, before the read: release a click whose press has been read, or carry out the
    // keys typed since. `pointer_moves_by_program` counts the program's own pointer moves and resets.
    void at_mouse_read(InputState& input, std::uint64_t pointer_moves_by_program);

private:
    enum class Phase { idle, pressed };
    void move_to_row(InputState& input, KeyAction action) const;
    void start_click(InputState& input, int x, int y, std::uint64_t pointer_moves_by_program);

    std::optional<KeyClickMap> map_;
    KeyRows rows_ = KeyRows().set();
    Phase phase_ = Phase::idle;
    int return_x_ = 0, return_y_ = 0;  // driver units
    int click_x_ = 0, click_y_ = 0;
    bool return_after_ = false;
    std::uint64_t moves_at_click_ = 0;
};

}  // namespace vx::platform
