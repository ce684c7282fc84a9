// What the module player's set-up decides about the sound: the replay rate and the replay style.
#pragma once

#include <array>
#include <string_view>

namespace vx::platform::audio {

enum class ReplayStyle {
    amiga_500,         // the Amiga's resampling with the A500's output filter
    amiga_1200,        // the same with the A1200's filter
    sinc,              // 8-tap windowed-sinc interpolation
    no_interpolation,  // nearest sample, as the PC players of the time mixed
};

struct ReplayStyleChoice {
    ReplayStyle style;
    std::string_view label;
};

inline constexpr std::array<ReplayStyleChoice, 4> replay_styles{{
    {ReplayStyle::amiga_500, "Amiga 500 (filter emulation)"},
    {ReplayStyle::amiga_1200, "Amiga 1200 (filter emulation)"},
    {ReplayStyle::sinc, "sinc interpolation"},
    {ReplayStyle::no_interpolation, "no interpolation"},
}};

inline constexpr std::array<int, 3> replay_rates_hz{22'050, 44'100, 48'000};

struct ReplaySettings {
    int sample_rate_hz = 44'100;
    ReplayStyle style = ReplayStyle::amiga_500;
};

}  // namespace vx::platform::audio
