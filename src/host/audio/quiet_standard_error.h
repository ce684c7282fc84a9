// The sound libraries under SDL (ALSA, PulseAudio) write their own complaints to standard error when
// there is no sound card or no sound server; SDL reports the same failure through SDL_GetError, which
// the set-up shows. While SDL looks for and opens devices, standard error goes to /dev/null, so that
// the terminal stays clean. On Windows (quiet_standard_error_windows.cpp) the sound system writes
// nothing there, and nothing is redirected.
#pragma once

namespace vx::platform::audio {

class QuietStandardError {
public:
    QuietStandardError();
    ~QuietStandardError();
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

}  // namespace vx::platform::audio
