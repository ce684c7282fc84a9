/*
 * Turns vxplay's argument words into an Options value and holds the help text. parse_options goes
 * through the words once from left to right: a flag sets a bool, and an option with a value also
 * takes the word after it. File names are stored as written, and opening them is left to the
 * caller. A word it doesn't know or a missing value throws std::invalid_argument, which main
 * prints together with usage() before leaving with exit code 2.
 */
#include "options.h"

#include <stdexcept>

namespace vx::vxplay {

const char* usage() {
    // A raw string, so line breaks and column alignment here are exactly what the user sees. It
    // ends with a newline of its own, and main prints it without adding another.
    return R"(Usage: vxplay [--script FILE] [--trace FILE] [--audio FILE.wav]

Runs the VORTAMELLIX #44 reader headless, on a virtual clock, in the current folder: the issue is the
folder's RO#44.EXE. Input comes from a script (standard input by default); the exit code is the reader's,
124 when the script ends while the reader still runs, or 125 when a command cannot complete (a click
the reader never reads, as while an attached program runs), with the script's line named.

Options:
  --script FILE     read the input script from FILE
  --trace FILE      write one line per platform event to FILE: the frame number, then the event
                    (mode sets, refresh off/on, DAC writes summed per frame, bank selections, mouse
                    calls, files opened and created, module loads, starts, stops and volume writes,
                    command runs, the exit code)
  --audio FILE.wav  write the music as played, in virtual time, to a WAV file
  --help            this text
  --version         the version

Script: one command a line; '#' starts a comment.
  key C             a key pressed and released: one character, or one of esc, enter, space, tab,
                    backspace, pgup, pgdn, up, down, left, right, ctrl-a .. ctrl-z
  wheel-up, wheel-down   one notch of the mouse wheel
  esc-down, esc-up  Esc held down and released, as the keyboard controller reports it
  move X Y          the pointer to screen pixel (X, Y) of the 640x480 screen
  down, up          the left button pressed, released
  right-down, right-up   the right button
  click X Y         move, press, hold until the reader has read the press, release
  frames N          let N frames pass
  shot FILE.png     what the display shows now, unscaled: 640x480, 320x200, or 640x400 in text mode
  close             the window's close button
  no-mouse          before every other command: start without a mouse driver
  no-display        before every other command: start without a display (the VGA check fails)

On the graphics screens keys and the wheel click as the reader's window does: pgdn, right, space and
wheel-down the right arrow; pgup, left and wheel-up the left arrow; esc and backspace the up arrow; m
the headphones, s the disk, c the credits button, ctrl-q the DOS button; down, up and tab move the pointer over the menu
rows and enter clicks where it stands.

Commands run only when the reader asks for input (a key, the keyboard port or the mouse), so a shot
taken after a click shows the screen once the reader waits again.
)";
}

// An empty list is valid and gives the defaults: no files named, both flags off. The help and
// version flags don't stop the loop, so a bad word after --help still throws.
Options parse_options(const std::vector<std::string>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next word and moves `i` onto it, so the loop's own increment then steps past
        // it. With "--script a.txt --trace t", i goes from 0 to 1 here and the loop continues at
        // 2. The word is taken whatever it looks like: in "--script --trace", "--trace" becomes
        // the script's file name.
        auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
            return args[++i];
        };
        // Options are compared whole, so "--script=FILE" is an unknown argument. When an option is
        // repeated, the last value replaces the earlier ones.
        if (a == "--help" || a == "-h") options.help = true;
        else if (a == "--version") options.version = true;
        else if (a == "--script") options.script_file = value();
        else if (a == "--trace") options.trace_file = value();
        else if (a == "--audio") options.audio_file = value();
        else throw std::invalid_argument("unknown argument: " + a);
    }
    return options;
}

}  // namespace vx::vxplay
