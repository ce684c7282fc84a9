// Input as the backends deliver it to the virtual PC: typed keys for the BIOS buffer, the keyboard
// controller's last scan code, the pointer and its buttons, and a request to close.
#pragma once

#include <cstdint>
#include <cstddef>
#include <deque>

namespace vx::platform {

// Where the program stands when it asks for input; the headless backend runs its script only at the
// first three.
enum class InputPoint { key_read, keyboard_port_read, mouse_read, waiting };

// Scan codes the program and the tests rely on.
inline constexpr std::uint8_t scan_escape = 0x01;
inline constexpr std::uint8_t scan_release_bit = 0x80;

// One key press: its BIOS character (0 for keys without one) and its set-1 press code.
struct KeyPress {
    std::uint8_t character = 0;
    std::uint8_t scan_code = 0;
};

struct InputState {
    // Character codes the BIOS has not handed out yet.
    std::deque<std::uint8_t> bios_keys;
    // The keyboard controller's data port (0x60): the last scan code sent.
    std::uint8_t keyboard_port = 0;
    // Pointer position in mouse-driver units (two per 640x480 screen pixel), before the driver's
    // clamping. Backends set it absolutely.
    int pointer_x = 0;
    int pointer_y = 0;
    // Bit 0 left, bit 1 right, bit 2 middle.
    std::uint16_t buttons = 0;
    bool close_requested = false;
    // Set by the platform while the graphics screens take keys as clicks (key_navigation.h): typed
    // keys and wheel notches then wait in `click_keys` and never reach the BIOS buffer.
    bool keys_become_clicks = false;
    std::deque<KeyPress> click_keys;
    static constexpr std::size_t click_keys_capacity = 16;
    // Counts every change above, so that a poll can tell whether anything happened since the last one.
    std::uint64_t generation = 0;

    void type_key(std::uint8_t character, std::uint8_t scan_code) {
        if (keys_become_clicks) {
            if (click_keys.size() < click_keys_capacity) click_keys.push_back({character, scan_code});
            keyboard_port = scan_code;
            ++generation;
            return;
        }
        bios_keys.push_back(character);
        keyboard_port = scan_code;
        ++generation;
    }
    void scan_code(std::uint8_t code) {
        keyboard_port = code;
        ++generation;
    }
    void move_pointer(int x, int y) {
        pointer_x = x;
        pointer_y = y;
        ++generation;
    }
    void set_buttons(std::uint16_t new_buttons) {
        buttons = new_buttons;
        ++generation;
    }
    // The wheel: a notch away from the user (`notches` > 0) turns back a page as PgUp does, towards
    // the user as PgDn does. Outside the graphics screens it does nothing.
    void wheel(int notches) {
        if (!keys_become_clicks) return;
        const KeyPress page{0, static_cast<std::uint8_t>(notches > 0 ? 0x49 : 0x51)};
        for (int i = 0; i < (notches > 0 ? notches : -notches) && click_keys.size() < click_keys_capacity; ++i) {
            click_keys.push_back(page);
        }
        ++generation;
    }
    void request_close() {
        close_requested = true;
        ++generation;
    }
};

}  // namespace vx::platform
