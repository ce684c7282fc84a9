// vxplay's input script: one command a line, `#` starts a comment.
//   key C            a key pressed and released: one character, or esc, enter, space, tab,
//                    backspace, pgup, pgdn, up, down, left, right, ctrl-a .. ctrl-z
//   wheel-up, wheel-down   one notch of the mouse wheel
//   esc-down, esc-up Esc held down and released, as the keyboard controller reports it
//   move X Y         the pointer to screen pixel (X, Y) of the 640x480 screen
//   down, up         the left button; right-down, right-up the right button
//   click X Y        move, press, hold until the program has read the press, release
//   frames N         let N frames pass
//   shot FILE.png    what the display shows now, unscaled
//   close            the window's close button
//   no-mouse, no-display   before every other command: no mouse driver, or no display
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vx::platform {

struct ScriptCommand {
    enum class Kind { key, wheel_up, wheel_down, esc_down, esc_up, move, down, up, right_down, right_up, click, frames, shot, close };
    Kind kind = Kind::frames;
    int x = 0;  // move, click: screen pixel; frames: N
    int y = 0;
    std::uint8_t character = 0;  // key
    std::uint8_t scan_code = 0;  // key
    std::string file;            // shot
    int line = 0;
};

struct Script {
    std::string source_name = "script";  // for messages: the file, or "standard input"
    bool no_mouse = false;
    bool no_display = false;
    std::vector<ScriptCommand> commands;

    // Throws ScriptError naming `source_name` and the line of the first bad command.
    static Script parse(std::string_view text, std::string_view source_name = "script");
};

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Thrown at an input point when the script has no command left while the reader still runs.
class ScriptEnded : public std::runtime_error {
public:
    ScriptEnded() : std::runtime_error("the script ended while the reader still runs") {}
};

// Thrown when a command cannot complete: a click whose press the reader has not read within
// stuck_command_frames frames (say, while an attached program runs and reads only keys). The message
// names the script's line.
class ScriptStuck : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Five virtual minutes at 60 frames a second: longer than any screen of the reader waits without
// reading the mouse, short enough to end a stuck run at once in real time.
inline constexpr std::uint64_t stuck_command_frames = 18'000;

// Set-1 scan code of the key that types `character` (0 when there is none).
std::uint8_t scan_code_of(std::uint8_t character);

}  // namespace vx::platform
