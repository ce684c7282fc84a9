// How the user wants the window to show the picture: set from the command line (or a settings file)
// and handed to the desktop backend when it is made. Behaviour-free: the program never sees it.
#pragma once

namespace vx::platform {

enum class PictureScaling {
    // The largest 4:3 picture that fits the window: a whole-number pre-scale, then a linear step.
    fit,
    // 640x480 times the largest whole number that fits, black bars around it.
    whole_number,
};

struct WindowSettings {
    PictureScaling scaling = PictureScaling::fit;
};

}  // namespace vx::platform
