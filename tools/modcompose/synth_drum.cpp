// Drums: a sine whose pitch falls quickly from one frequency to another (the body of a kick or a
// tom, the ring of a snare), plus white noise through a high-pass and a low-pass filter (the
// snare's rattle, a hi-hat), each with its own exponential decay, and an optional soft saturation.

#include "filters.h"
#include "random.h"
#include "synth.h"

#include <cmath>
#include <numbers>

namespace vx::modcompose {

Rendering render_drum(const InstrumentSpec& spec) {
    const double rate = render_rate_hz(spec);
    const auto total = static_cast<std::size_t>(std::ceil(spec.length_ms * rate / 1000.0));
    const std::size_t fade = std::min<std::size_t>(static_cast<std::size_t>(0.003 * rate), total / 2);

    Random random(spec.seed);
    StateVariableFilter highpass;
    StateVariableFilter lowpass;
    double phase = 0;
    Rendering out;
    out.signal.resize(total);
    for (std::size_t n = 0; n < total; ++n) {
        const double t_ms = 1000.0 * static_cast<double>(n) / rate;
        double value = 0;
        if (spec.tone_start_hz > 0 && spec.tone_level > 0) {
            const double pitch = spec.tone_end_hz +
                                 (spec.tone_start_hz - spec.tone_end_hz) * std::exp(-t_ms / spec.tone_drop_ms);
            value += spec.tone_level * std::exp(-t_ms / spec.tone_decay_ms) *
                     std::sin(2.0 * std::numbers::pi * phase);
            phase = std::fmod(phase + pitch / rate, 1.0);
        }
        if (spec.noise_level > 0) {
            double noise = random.bipolar();
            if (spec.noise_highpass_hz > 0) {
                noise = highpass.process(noise, spec.noise_highpass_hz, rate, 0.0).high;
            }
            if (spec.noise_lowpass_hz > 0) {
                noise = lowpass.process(noise, spec.noise_lowpass_hz, rate, 0.0).low;
            }
            value += spec.noise_level * std::exp(-t_ms / spec.noise_decay_ms) * noise;
        }
        if (spec.drive > 1.0) {
            value = std::tanh(spec.drive * value) / std::tanh(spec.drive);
        }
        if (n + fade >= total) {
            value *= static_cast<double>(total - n) / static_cast<double>(fade + 1);
        }
        out.signal[n] = value;
    }
    return out;
}

}  // namespace vx::modcompose
