// The screen model every screen is built from: the 64 KB window's bank, the retrace, blanking and the
// two palette fades with their palette buffers; and Screen, the context every drawing routine takes.
#pragma once

#include <array>
#include <cstdint>

#include "display/cursor.h"
#include "platform/platform.h"

namespace vx::display {

// 256 x (red, green, blue), each 0..63.
using DacPalette = std::array<std::uint8_t, 768>;

// The 640x480 screen every menu-type screen is drawn on, and the 320x200 mode of the intro and of
// the pictures whose header asks for it.
inline constexpr int screen_width = 640;
inline constexpr int screen_height = 480;
inline constexpr std::uint32_t screen_bytes = screen_width * screen_height;  // 307,200
inline constexpr int mode_13h_width = 320;
inline constexpr int mode_13h_height = 200;
inline constexpr std::uint32_t mode_13h_bytes = mode_13h_width * mode_13h_height;  // 64,000
inline constexpr std::uint32_t last_bank_bytes = 0xB000;     // what bank 4 holds of the screen

struct DisplayState {
    // The bank last handed to set_display_bank; 0 is what set_display_mode leaves selected. Never
    // reset: every screen drawn after a mode set starts with draw_background, whose first bank is 0.
    std::uint8_t current_bank = 0;
    DacPalette menu_palette{};    // the background's palette, built in; never changed
    DacPalette target_palette{};  // what a fade goes to (fade_in) or comes from (fade_out)
    DacPalette shown_palette{};   // what the running fade last wrote to the DAC
};

// What the display layer works on: the platform it draws through, and its own state.
struct Screen {
    explicit Screen(platform::Platform& pc) : platform(pc) {}

    platform::Platform& platform;
    DisplayState display;
    CursorState cursor;
};

// Selects `bank` unless it is already selected.
void select_bank(Screen& s, std::uint8_t bank);
void wait_retrace(Screen& s);
// 23 retrace waits.
void retrace_delay(Screen& s);
void screen_off(Screen& s);
void screen_on(Screen& s);
// From black to target_palette, 64 steps, each step one frame.
void fade_in(Screen& s);
// From target_palette to black, 64 steps, each step one frame. Does not look at the DAC.
void fade_out(Screen& s);
// Copies menu_palette into target_palette.
void use_menu_palette(Screen& s);

}  // namespace vx::display
