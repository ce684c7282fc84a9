// Tones: band-limited oscillators (summed harmonics, so nothing aliases), detuned voices for a
// chorus, a low-pass filter sweeping from one cutoff to another, and an attack/decay envelope.
//
// A looped tone repeats a stretch in which every voice runs a whole number of cycles, so the loop
// joins without a click and the voices' beating (the chorus) goes on for as long as the note does.

#include "filters.h"
#include "random.h"
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vx::modcompose {

namespace {

constexpr double tau = 2.0 * std::numbers::pi;

struct Harmonic {
    int number;
    double amplitude;
    double phase;  // radians
};

// The Fourier series of one cycle of `wave`, up to `count` harmonics.
std::vector<Harmonic> harmonics_of(Waveform wave, double pulse_width, int count) {
    std::vector<Harmonic> series;
    for (int h = 1; h <= std::max(count, 1); ++h) {
        switch (wave) {
        case Waveform::sine:
            if (h == 1) {
                series.push_back({1, 1.0, 0.0});
            }
            break;
        case Waveform::saw:
            series.push_back({h, (h % 2 == 1 ? 2.0 : -2.0) / (std::numbers::pi * h), 0.0});
            break;
        case Waveform::triangle:
            if (h % 2 == 1) {
                const double sign = (h / 2) % 2 == 0 ? 1.0 : -1.0;
                series.push_back({h, sign * 8.0 / (std::numbers::pi * std::numbers::pi * h * h), 0.0});
            }
            break;
        case Waveform::square:
            // A pulse of width w, centred in the cycle: its series has cosines shifted by w / 2.
            series.push_back({h, 4.0 / (std::numbers::pi * h) * std::sin(std::numbers::pi * h * pulse_width),
                              std::numbers::pi / 2.0 - std::numbers::pi * h * pulse_width});
            break;
        }
    }
    return series;
}

// Cycles per sample of each voice, spread evenly over ±detune.
std::vector<double> voice_frequencies(const InstrumentSpec& spec) {
    const double base = base_pitch_hz(spec) / render_rate_hz(spec);
    std::vector<double> frequencies;
    for (int v = 0; v < spec.voices; ++v) {
        const double spread = spec.voices == 1 ? 0.0 : 2.0 * v / (spec.voices - 1) - 1.0;
        frequencies.push_back(base * std::pow(2.0, spread * spec.detune_cents / 1200.0));
    }
    return frequencies;
}

double cents_between(double a, double b) { return std::abs(1200.0 * std::log2(a / b)); }

// The shortest even loop length in which every voice runs a whole number of cycles, each within a
// small tolerance of its pitch; the frequencies are moved onto those whole cycles.
std::size_t fit_loop(std::vector<double>& frequencies, double detune_cents) {
    const double tolerance = detune_cents > 0 ? std::min(1.5, detune_cents / 4.0) : 1.0;
    std::size_t best_length = 512;
    double best_error = 1e9;
    for (std::size_t length = 512; length <= 32768; length += 2) {
        double error = 0;
        for (const double f : frequencies) {
            const double cycles = std::max(1.0, std::round(f * length));
            error = std::max(error, cents_between(cycles / length, f));
        }
        if (error < best_error) {
            best_error = error;
            best_length = length;
        }
        if (error <= tolerance) {
            break;
        }
    }
    for (double& f : frequencies) {
        f = std::max(1.0, std::round(f * best_length)) / best_length;
    }
    return best_length;
}

double envelope(const InstrumentSpec& spec, double t_ms) {
    if (t_ms < spec.attack_ms) {
        return t_ms / spec.attack_ms;
    }
    const double x = (t_ms - spec.attack_ms) / spec.decay_ms;
    if (x >= 1.0) {
        return spec.sustain;
    }
    // An exponential fall that lands on the sustain level exactly at the end of the decay.
    const double floor = std::exp(-5.0);
    return spec.sustain + (1.0 - spec.sustain) * (std::exp(-5.0 * x) - floor) / (1.0 - floor);
}

double cutoff_at(const InstrumentSpec& spec, double t_ms) {
    if (spec.sweep_ms <= 0 || t_ms >= spec.sweep_ms) {
        return spec.cutoff_end_hz;
    }
    return spec.cutoff_start_hz * std::pow(spec.cutoff_end_hz / spec.cutoff_start_hz, t_ms / spec.sweep_ms);
}

}  // namespace

Rendering render_tone(const InstrumentSpec& spec) {
    const double rate = render_rate_hz(spec);
    const auto samples_of = [rate](double ms) { return static_cast<std::size_t>(std::ceil(ms * rate / 1000.0)); };

    std::vector<double> frequencies = voice_frequencies(spec);
    Rendering out;
    std::size_t total = samples_of(spec.length_ms);
    if (spec.loop) {
        // The lead-in holds the attack, the decay and the filter sweep, and lets the filter settle.
        constexpr double settle_ms = 30;
        out.loop_length = fit_loop(frequencies, spec.detune_cents);
        out.loop_start = samples_of(std::max(spec.attack_ms + spec.decay_ms, spec.sweep_ms) + settle_ms);
        out.loop_start += out.loop_start % 2;
        total = out.loop_start + out.loop_length;
    }

    struct Voice {
        double frequency;
        double phase;  // cycles at sample 0
        std::vector<Harmonic> series;
    };
    Random random(spec.seed);
    std::vector<Voice> voices;
    for (const double f : frequencies) {
        const int count = std::min(64, static_cast<int>(0.45 / f));
        const double phase = spec.voices == 1 ? 0.0 : (random.bipolar() + 1.0) / 2.0;
        voices.push_back({f, phase, harmonics_of(spec.wave, spec.pulse_width, count)});
    }

    StateVariableFilter filter;
    const bool filtered = spec.cutoff_start_hz > 0;
    const std::size_t release = std::min<std::size_t>(samples_of(15), total / 4);
    out.signal.resize(total);
    for (std::size_t n = 0; n < total; ++n) {
        double value = 0;
        for (const Voice& voice : voices) {
            // Whole cycles are dropped before the multiplication so that the phase stays exact.
            const double cycle = std::fmod(voice.phase + voice.frequency * static_cast<double>(n), 1.0);
            for (const Harmonic& h : voice.series) {
                value += h.amplitude * std::sin(tau * h.number * cycle + h.phase);
            }
        }
        value /= std::sqrt(static_cast<double>(voices.size()));
        const double t_ms = 1000.0 * static_cast<double>(n) / rate;
        if (filtered) {
            value = filter.process(value, cutoff_at(spec, t_ms), rate, spec.resonance).low;
        }
        double gain = envelope(spec, t_ms);
        if (!spec.loop && n + release >= total) {
            gain *= static_cast<double>(total - n) / static_cast<double>(release + 1);
        }
        out.signal[n] = value * gain;
    }
    return out;
}

}  // namespace vx::modcompose
