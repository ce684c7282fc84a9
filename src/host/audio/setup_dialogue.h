// The module player's own set-up on the text screen: the sound output, the replay rate and the replay
// style, one key per answer (other keys are ignored), through DOS string output and the BIOS key read.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/audio/replay_settings.h"

namespace vx::platform {
class Platform;
}

namespace vx::platform::audio {

struct SetupAnswers {
    std::optional<std::size_t> output;  // index into the output names; none: no sound
    ReplaySettings settings;
};

// At most nine outputs are offered (keys 1-9); "no sound" is key 0.
inline constexpr std::size_t max_listed_outputs = 9;

SetupAnswers ask_setup(Platform& pc, const std::vector<std::string>& output_names);

// One line on the text screen: CR LF, then `text` as the font shows it (bytes outside printable
// ASCII and the "$" that would end the string become "?"), cut to the screen's 80 columns.
void print_setup_line(Platform& pc, std::string_view text);
// `text` on as many such lines as it needs, wrapped between words at the screen's width.
void print_setup_text(Platform& pc, std::string_view text);

}  // namespace vx::platform::audio
