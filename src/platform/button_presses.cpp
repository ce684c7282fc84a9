/*
 * A button's bit travels through three masks: press() sets it in unseen_, a quick release() moves
 * it to held_, seen_by_read() moves it on to held_seen_, and before_look() clears it in the
 * InputState. The caller has to run before_look() ahead of a look and seen_by_read() after a mouse
 * read, or a held button stays down. While pointer_parked_ is set, new positions are only stored,
 * and before_look() delivers the last one.
 */
#include "platform/button_presses.h"

namespace vx::platform {

std::size_t ButtonPresses::index_of(std::uint16_t bit) { return bit == 1 ? 0 : bit == 2 ? 1 : 2; }

void ButtonPresses::press(InputState& input, std::uint16_t bit, int x, int y, std::uint64_t time_ms) {
    presses_[index_of(bit)] = {time_ms, x, y};
    unseen_ = static_cast<std::uint16_t>(unseen_ | bit);
    held_ = static_cast<std::uint16_t>(held_ & ~bit);
    held_seen_ = static_cast<std::uint16_t>(held_seen_ & ~bit);
    if (held_ == 0) pointer_parked_ = false;
    if (!pointer_parked_) input.move_pointer(x, y);
    input.set_buttons(input.buttons | bit);
}

void ButtonPresses::release(InputState& input, std::uint16_t bit, int x, int y, std::uint64_t time_ms,
                            std::uint64_t hold_below_ms) {
    if ((unseen_ & bit) == 0) {
        if ((held_ & bit) != 0) return;  // already released, held for a read
        move(input, x, y);
        input.set_buttons(static_cast<std::uint16_t>(input.buttons & ~bit));
        return;
    }
    unseen_ = static_cast<std::uint16_t>(unseen_ & ~bit);
    const Press& press = presses_[index_of(bit)];
    // With a limit of 14 ms, a press at 100 released at 110 is held, one released at 114 is not.
    if (time_ms - press.time_ms < hold_below_ms) {
        // Down until a read has seen it, at the place it happened.
        held_ = static_cast<std::uint16_t>(held_ | bit);
        // The first held click fixes the position; another one before the read does not move the
        // pointer.
        if (!pointer_parked_) {
            pointer_parked_ = true;
            input.move_pointer(press.x, press.y);
        }
        pointer_x_ = x;
        pointer_y_ = y;
        return;
    }
    input.set_buttons(static_cast<std::uint16_t>(input.buttons & ~bit));
    move(input, x, y);
}

void ButtonPresses::move(InputState& input, int x, int y) {
    if (pointer_parked_) {
        pointer_x_ = x;
        pointer_y_ = y;
        return;
    }
    input.move_pointer(x, y);
}

void ButtonPresses::before_look(InputState& input) {
    if (held_seen_ == 0) return;
    input.set_buttons(static_cast<std::uint16_t>(input.buttons & ~held_seen_));
    held_seen_ = 0;
    // A click held since the last read still needs the pointer parked for its own read.
    if (held_ == 0 && pointer_parked_) {
        pointer_parked_ = false;
        input.move_pointer(pointer_x_, pointer_y_);
    }
}

void ButtonPresses::seen_by_read() {
    unseen_ = 0;
    held_seen_ = static_cast<std::uint16_t>(held_seen_ | held_);
    held_ = 0;
}

}  // namespace vx::platform
