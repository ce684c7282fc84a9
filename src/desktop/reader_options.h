// The reader program's command line. Every option only answers a start-up question in advance or
// asks for help; the questions are still asked as before.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/window_settings.h"

namespace vx::platform {

struct ReaderOptions {
    bool help = false;
    bool version = false;
    std::optional<bool> music;                  // --music, --no-music
    std::optional<std::uint8_t> display_key;    // --display N: the key of a display choice
    bool fullscreen = false;                    // --fullscreen
    std::optional<std::string> window;          // --window SCALE or WIDTHxHEIGHT, as given
    std::optional<Size> window_size;            // the size it asks for
    std::vector<std::uint8_t> sound_keys;       // --sound OUTPUT[,RATE[,STYLE]]: the set-up's keys
    std::optional<PictureScaling> scaling;      // --scaling fit|whole: how the window shows the picture
};

// A wrong command line; the message says what is wrong.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

ReaderOptions parse_reader_options(const std::vector<std::string>& args);

// The key of the display choice the options ask for among `choices` (the display set-up's labels),
// none when they ask for none. Throws UsageError when no choice fits. For --window, the largest
// listed window size not larger than the one asked for (or the first window choice): the backend
// then sizes the window as asked.
std::optional<std::uint8_t> display_key_for(const ReaderOptions& options, const std::vector<std::string>& choices);

// Refuses --sound keys the module player's set-up does not take: an output it does not list among
// `output_names` (at most nine, then 0 for no sound), a replay rate or style it does not offer.
void check_sound_keys(const ReaderOptions& options, const std::vector<std::string>& output_names);

const char* reader_usage();

}  // namespace vx::platform
