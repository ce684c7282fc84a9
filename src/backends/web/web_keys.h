// The page's keyboard events in the terms of a PC keyboard: the physical key (KeyboardEvent.code) gives
// its set-1 scan code, the typed character (KeyboardEvent.key) its code-page byte for the BIOS buffer.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vx::platform::web {

// The final byte of the key's set-1 press code (E0-prefixed keys report their last byte, as port 0x60
// holds it last), or none for a key a PC keyboard does not have.
std::optional<std::uint8_t> set1_scan_code(std::string_view code);

struct KeyModifiers {
    bool ctrl = false;
    bool alt = false;  // the left Alt: AltGr types the key's third character and is not a modifier here
};

// What the BIOS buffer gets for a key press: the character of a printable key in the code page (Hungarian
// letters included), 13/27/8/9 for Enter, Esc, Backspace and Tab, Ctrl+letter 1..26, 0 for another key
// with a scan code (arrows, function keys); none for modifiers, locks and characters the code page lacks.
std::optional<std::uint8_t> bios_character(std::string_view code, std::string_view key, KeyModifiers modifiers);

}  // namespace vx::platform::web
