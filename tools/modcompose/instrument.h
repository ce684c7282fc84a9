// A synthesized instrument as the score describes it: what kind of sound, its settings, and how the
// sample is stored in the module (volume, finetune, loop).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vx::modcompose {

enum class InstrumentKind {
    tone,   // band-limited oscillators, detuned voices, a swept low-pass filter, an envelope
    drum,   // a sine with a falling pitch plus filtered noise: kicks, snares, hi-hats
    pluck,  // a plucked string (Karplus-Strong)
};

enum class Waveform { sine, triangle, saw, square };

struct InstrumentSpec {
    std::string id;    // the name the score uses
    std::string name;  // the sample name stored in the module (22 characters at most)
    InstrumentKind kind = InstrumentKind::tone;

    // Pitch and rate: the sample is rendered at the playback rate of `base_note`, so times and
    // frequencies hold exactly there. Note C-2 sounds middle C, moved by `transpose` semitones.
    int base_note = 12;
    int transpose = 0;

    // Stored with the sample.
    int volume = 64;    // 0 .. 64
    int finetune = 0;   // -8 .. 7, eighths of a semitone
    double level = 1.0; // peak of the sample, 1 = full 8-bit range

    // tone
    Waveform wave = Waveform::saw;
    double pulse_width = 0.5;  // square only, 0.05 .. 0.95
    int voices = 1;            // detuned copies spread over ±detune_cents
    double detune_cents = 0;
    double cutoff_start_hz = 0;  // 0: no filter
    double cutoff_end_hz = 0;
    double sweep_ms = 0;
    double resonance = 0;      // 0 .. 0.95
    double attack_ms = 2;
    double decay_ms = 100;
    double sustain = 1.0;      // level reached after the decay
    double length_ms = 400;    // total length of an unlooped sample
    bool loop = false;

    // drum
    double tone_start_hz = 0;
    double tone_end_hz = 0;
    double tone_drop_ms = 20;
    double tone_decay_ms = 150;
    double tone_level = 1.0;
    double noise_level = 0;
    double noise_decay_ms = 50;
    double noise_highpass_hz = 0;
    double noise_lowpass_hz = 0;
    double drive = 1.0;        // > 1 saturates softly

    // pluck
    double brightness = 0.7;   // 0 .. 1: how much of the pluck's noise burst reaches the string
    double sustain_seconds = 1.0;  // time for the string to fall by 60 dB

    std::uint32_t seed = 1;
};

// Applies one "key value..." line of an instrument block. Returns an error message when the key is
// unknown or its values do not fit.
std::optional<std::string> apply_instrument_setting(InstrumentSpec& spec, std::string_view key,
                                                    std::span<const std::string> values);

}  // namespace vx::modcompose
