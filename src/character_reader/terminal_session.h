// The terminal as ncursesw has it, for the length of one object: the alternate screen, raw keys, the
// mouse where the terminal reports it, colours. The destructor (also on the way out of an exception)
// gives the terminal back as it was: main screen, cursor shown, keypad and mouse modes off.
#pragma once

#include <cstdint>
#include <string>

#include "character_reader/picture.h"

struct screen;

namespace vx::character_reader {

// How pictures can be drawn.
enum class PictureColours { none, palette_256, true_colour };

class TerminalSession {
public:
    TerminalSession();
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    PictureColours picture_colours() const { return picture_colours_; }
    int colours() const;
    // A colour pair for text (`foreground` one of the terminal's eight colours, background default).
    int text_pair(short foreground) const;
    // A colour pair of two RGB colours, for the half blocks.
    int rgb_pair(Rgb foreground, Rgb background) const;
    // Frees the colour pairs of the last picture.
    void forget_picture_pairs();

    // After a key wait gave nothing: whether the keys' input has ended (read to its end, closed, or a
    // terminal that hung up) rather than the wait timed out.
    bool input_ended() const;

    // Leaves the screen for a program run on the terminal, and takes it back.
    void suspend();
    void resume();

private:
    struct ::screen* screen_ = nullptr;
    PictureColours picture_colours_ = PictureColours::none;
    bool suspended_ = false;
};

}  // namespace vx::character_reader
