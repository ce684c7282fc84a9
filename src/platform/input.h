// Input as the backends deliver it to the virtual PC: typed keys for the BIOS buffer, the keyboard
// controller's last scan code, the pointer and its buttons, and a request to close.
#pragma once

#include <cstdint>
#include <deque>

namespace vx::platform {

// Where the program stands when it asks for input; the headless backend runs its script only at the
// first three.
enum class InputPoint { key_read, keyboard_port_read, mouse_read, waiting };

// Scan codes the program and the tests rely on.
inline constexpr std::uint8_t scan_escape = 0x01;
inline constexpr std::uint8_t scan_release_bit = 0x80;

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
    // Counts every change above, so that a poll can tell whether anything happened since the last one.
    std::uint64_t generation = 0;

    void type_key(std::uint8_t character, std::uint8_t scan_code) {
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
    void request_close() {
        close_requested = true;
        ++generation;
    }
};

}  // namespace vx::platform
