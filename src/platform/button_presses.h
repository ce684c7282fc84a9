// The pointer's buttons as a window backend reports them to the mouse driver's reads, which come once
// a frame at most (and not at all while the program fades or unpacks). A press and its release that
// both fall between two reads:
//   - shorter than a frame (a touchpad's tap, a quick click): the button is held down until one read
//     has seen it, and that read sees the pointer where the press happened; the next look sees the
//     release and the pointer where it is now;
//   - longer: a read polling the driver would have missed it, as it would on the machine the program
//     was written for; it is not held, and nothing is reported.
// Backend-independent: times are the events' own, in milliseconds of any clock; positions are in
// driver units.
#pragma once

#include <array>
#include <cstdint>

#include "platform/input.h"

namespace vx::platform {

class ButtonPresses {
public:
    // `bit`: 1 left, 2 right, 4 middle.
    void press(InputState& input, std::uint16_t bit, int x, int y, std::uint64_t time_ms);
    // A click released before a read saw it is held when it was shorter than `hold_below_ms`: a frame
    // (the retrace period of the mode on screen), measured as finely as the backend's event times are.
    void release(InputState& input, std::uint16_t bit, int x, int y, std::uint64_t time_ms,
                 std::uint64_t hold_below_ms);
    void move(InputState& input, int x, int y);
    // At the start of every look at the input: a release held back for a read that has now seen its
    // press is delivered.
    void before_look(InputState& input);
    // A mouse read has seen the input as it stands.
    void seen_by_read();

private:
    static std::size_t index_of(std::uint16_t bit);

    struct Press {
        std::uint64_t time_ms = 0;
        int x = 0;
        int y = 0;
    };
    std::array<Press, 3> presses_{};
    // Pressed since the last read.
    std::uint16_t unseen_ = 0;
    // Short clicks released before a read saw them, and those a read has now seen.
    std::uint16_t held_ = 0;
    std::uint16_t held_seen_ = 0;
    // While a click is held at its press position: where the pointer really is.
    bool pointer_parked_ = false;
    int pointer_x_ = 0;
    int pointer_y_ = 0;
};

}  // namespace vx::platform
