/*
 * Renders an instrument with the generator for its kind, then scales the result to the wanted
 * level and rounds it to signed bytes. Loop positions pass through unchanged.
 */
#include "synth.h"

#include "notes.h"

#include <algorithm>
#include <cmath>

namespace vx::modcompose {

double render_rate_hz(const InstrumentSpec& spec) { return playback_rate_hz(spec.base_note); }

double base_pitch_hz(const InstrumentSpec& spec) {
    constexpr double middle_c_hz = 261.6255653;
    // Each octave doubles the pitch: base note 24 with transpose 0 gives about 523.25 Hz.
    return middle_c_hz * std::pow(2.0, (spec.base_note - note_c2 + spec.transpose) / 12.0);
}

namespace {

Rendering render(const InstrumentSpec& spec) {
    switch (spec.kind) {
    case InstrumentKind::tone: return render_tone(spec);
    case InstrumentKind::drum: return render_drum(spec);
    case InstrumentKind::pluck: return render_pluck(spec);
    }
    return {};
}

}  // namespace

Sample synthesize(const InstrumentSpec& spec) {
    Rendering sound = render(spec);
    if (sound.signal.size() % 2 != 0) {
        sound.signal.push_back(0.0);
    }
    // The tiny starting value avoids a division by zero when the signal is silent or empty.
    double peak = 1e-9;
    for (const double value : sound.signal) {
        peak = std::max(peak, std::abs(value));
    }
    // With level 1 and peak 2 the scale is 63.5, so -2 becomes -127 and 0.5 becomes 32.
    const double scale = 127.0 * spec.level / peak;

    Sample sample;
    sample.name = spec.name;
    sample.volume = spec.volume;
    sample.finetune = spec.finetune;
    sample.loop_start = sound.loop_start;
    sample.loop_length = sound.loop_length;
    sample.data.reserve(sound.signal.size());
    for (const double value : sound.signal) {
        sample.data.push_back(static_cast<std::int8_t>(std::clamp(std::lround(value * scale), -128L, 127L)));
    }
    // An unlooped sample's first word is what the Amiga repeats once the sample is over: keep it silent.
    if (sample.loop_length == 0 && sample.data.size() >= 2) {
        sample.data[0] = 0;
        sample.data[1] = 0;
    }
    return sample;
}

}  // namespace vx::modcompose
