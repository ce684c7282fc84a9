// How the user wants the window to show the picture: set from the command line (or a settings file)
// and handed to the desktop backend when it is made. Behaviour-free: the program never sees it.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace vx::platform {

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

// No window is made smaller than this.
constexpr Size smallest_window_size{320, 240};

enum class PictureScaling {
    // The largest 4:3 picture that fits the window: a whole-number pre-scale, then a linear step.
    fit,
    // 640x480 times the largest whole number that fits, black bars around it.
    whole_number,
};

struct WindowSettings {
    PictureScaling scaling = PictureScaling::fit;
    // The window's size asked for (in screen points): it opens at it, and a window size chosen in the
    // display set-up gives way to it. Unset: the sizes the set-up offers.
    std::optional<Size> size;
    // Last time's window size asked for (--window) and the display choice it answered: choosing that
    // choice again (Enter, as last time) gives the window that size, when it still fits the desktop.
    struct Remembered {
        std::string choice;
        Size size;
    };
    std::optional<Remembered> remembered;
};

// The size asked for does not fit the desktop; the message says how large a window may be.
struct WindowSizeRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace vx::platform
