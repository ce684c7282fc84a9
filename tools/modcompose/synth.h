// Turns an instrument's settings into the 8-bit sample a module stores.
#pragma once

#include "instrument.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vx::modcompose {

struct Sample {
    std::string name;
    std::vector<std::int8_t> data;  // even length
    std::size_t loop_start = 0;     // bytes, even
    std::size_t loop_length = 0;    // bytes, even; 0: no loop
    int volume = 64;
    int finetune = 0;
};

// A rendered sound before quantizing: samples in about [-1, 1] and the loop, if any.
struct Rendering {
    std::vector<double> signal;
    std::size_t loop_start = 0;
    std::size_t loop_length = 0;
};

// Sample rate of the rendering and the pitch that note `base_note` sounds, for an instrument.
double render_rate_hz(const InstrumentSpec& spec);
double base_pitch_hz(const InstrumentSpec& spec);

Rendering render_tone(const InstrumentSpec& spec);
Rendering render_drum(const InstrumentSpec& spec);
Rendering render_pluck(const InstrumentSpec& spec);

// Renders, normalizes to the instrument's level and quantizes to signed 8 bits.
Sample synthesize(const InstrumentSpec& spec);

}  // namespace vx::modcompose
