// Keys as the PC's keyboard and BIOS saw them, from SDL's key events.
//
// A key press gives the keyboard controller's set-1 scan code (a release the same code with bit 7
// set). The BIOS buffer gets a character: keys that type text send it as a text event (which is how a
// Hungarian layout's letters arrive), so their key press adds nothing there; Enter, Esc, Backspace and
// Tab give 13, 27, 8 and 9, Ctrl with a letter its control code 1..26, the other keys (arrows,
// function keys) 0, and modifier and lock keys nothing.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace vx::platform {

// The set-1 press code of a physical key (the final byte for the E0-prefixed keys), if the PC had it.
std::optional<std::uint8_t> set1_scan_code(SDL_Scancode scancode);

// Whether the key press also produces a text event (a printable key without Ctrl or Alt).
bool key_produces_text(SDL_Keycode key, std::uint16_t modifiers);

// The character the BIOS buffer gets for a key press, or nothing (see above).
std::optional<std::uint8_t> bios_character(SDL_Scancode scancode, SDL_Keycode key, std::uint16_t modifiers);

// The code-page bytes of a text event's UTF-8 text; characters without a glyph are not typed.
std::vector<std::uint8_t> code_page_bytes_of_text(const char* utf8);

}  // namespace vx::platform
