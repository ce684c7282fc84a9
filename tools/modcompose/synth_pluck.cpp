// A plucked string after Karplus and Strong: a burst of noise circulates in a delay line one period
// long, and a two-point average in the loop takes the high partials away first, as a real string
// does. An all-pass filter supplies the fraction of a sample that the period needs beyond whole
// samples, so the string is in tune; a loss factor sets how long it rings.

#include "random.h"
#include "synth.h"

#include <cmath>
#include <vector>

namespace vx::modcompose {

Rendering render_pluck(const InstrumentSpec& spec) {
    const double rate = render_rate_hz(spec);
    const double pitch = base_pitch_hz(spec);
    const double period = rate / pitch;  // samples

    // The loop delays by `delay` whole samples, half a sample in the average and `fraction` in the
    // all-pass; the fraction is kept away from 0, where the all-pass becomes sluggish.
    const auto delay = static_cast<std::size_t>(std::floor(period - 0.5 - 0.1));
    const double fraction = period - 0.5 - static_cast<double>(delay);
    const double allpass = (1.0 - fraction) / (1.0 + fraction);
    const double loss = std::pow(10.0, -3.0 / (spec.sustain_seconds * pitch));  // per period: -60 dB in the ring time

    const auto total = static_cast<std::size_t>(std::ceil(spec.length_ms * rate / 1000.0));
    const std::size_t fade = std::min<std::size_t>(static_cast<std::size_t>(0.010 * rate), total / 2);

    // The excitation: noise for one period, smoothed more the darker the pluck.
    Random random(spec.seed);
    std::vector<double> burst(static_cast<std::size_t>(std::ceil(period)));
    double smooth = 0;
    double mean = 0;
    for (double& value : burst) {
        smooth += (random.bipolar() - smooth) * (0.1 + 0.9 * spec.brightness);
        value = smooth;
        mean += value;
    }
    mean /= static_cast<double>(burst.size());

    Rendering out;
    out.signal.resize(total);
    std::vector<double>& y = out.signal;
    double allpass_in = 0;
    double allpass_out = 0;
    for (std::size_t n = 0; n < total; ++n) {
        double fed_back = 0;
        if (n > delay) {
            const double averaged = 0.5 * (y[n - 1 - delay] + y[n - delay]);
            allpass_out = allpass * averaged + allpass_in - allpass * allpass_out;
            allpass_in = averaged;
            fed_back = loss * allpass_out;
        }
        y[n] = (n < burst.size() ? burst[n] - mean : 0.0) + fed_back;
    }
    for (std::size_t n = total - fade; n < total; ++n) {
        y[n] *= static_cast<double>(total - n) / static_cast<double>(fade + 1);
    }
    return out;
}

}  // namespace vx::modcompose
