/*
 * Applies one setting line of a score's instrument block to an InstrumentSpec, in place.
 * apply_instrument_setting looks the key up in two tables, which pair a key with a member pointer
 * and a range, and then tries the keys that need code of their own. An empty optional means
 * success and a string is the error text, so the result of read_numbers can be returned as it is.
 */
#include "instrument.h"

#include "notes.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <string>

namespace vx::modcompose {

namespace {

// The member pointer lets a single loop write to whichever field the key names.
struct NumberSetting {
    std::string_view key;
    double InstrumentSpec::*member;
    double min;
    double max;
};

struct IntegerSetting {
    std::string_view key;
    int InstrumentSpec::*member;
    int min;
    int max;
};

// A setting that takes one number needs only a row here; the limits are inclusive and also make up
// the error text.
constexpr std::array number_settings{
    NumberSetting{"width", &InstrumentSpec::pulse_width, 0.05, 0.95},
    NumberSetting{"detune", &InstrumentSpec::detune_cents, 0, 100},
    NumberSetting{"resonance", &InstrumentSpec::resonance, 0, 0.95},
    NumberSetting{"attack", &InstrumentSpec::attack_ms, 0, 5000},
    NumberSetting{"decay", &InstrumentSpec::decay_ms, 1, 20000},
    NumberSetting{"sustain", &InstrumentSpec::sustain, 0, 1},
    NumberSetting{"length", &InstrumentSpec::length_ms, 5, 8000},
    NumberSetting{"level", &InstrumentSpec::level, 0.05, 1},
    NumberSetting{"tone_decay", &InstrumentSpec::tone_decay_ms, 1, 5000},
    NumberSetting{"tone_level", &InstrumentSpec::tone_level, 0, 1},
    NumberSetting{"noise", &InstrumentSpec::noise_level, 0, 1},
    NumberSetting{"noise_decay", &InstrumentSpec::noise_decay_ms, 1, 5000},
    NumberSetting{"highpass", &InstrumentSpec::noise_highpass_hz, 0, 20000},
    NumberSetting{"lowpass", &InstrumentSpec::noise_lowpass_hz, 0, 20000},
    NumberSetting{"drive", &InstrumentSpec::drive, 1, 10},
    NumberSetting{"brightness", &InstrumentSpec::brightness, 0, 1},
    NumberSetting{"ring", &InstrumentSpec::sustain_seconds, 0.05, 20},
};

// The finetune range is what a signed four-bit field holds: put_instrument masks the value with
// 0x0F, so -3 is stored as 13. The volume limit of 64 is the module format's own.
constexpr std::array integer_settings{
    IntegerSetting{"voices", &InstrumentSpec::voices, 1, 5},
    IntegerSetting{"volume", &InstrumentSpec::volume, 0, 64},
    IntegerSetting{"finetune", &InstrumentSpec::finetune, -8, 7},
    IntegerSetting{"transpose", &InstrumentSpec::transpose, -36, 36},
};

std::optional<double> read_number(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod must reach the end of the text, so "12x" is refused. Empty text needs its own test,
    // since strtod would stop at the terminator and return 0.
    if (text.empty() || *end != '\0') {
        return std::nullopt;
    }
    return value;
}

std::string range_text(double min, double max) {
    auto text = [](double v) {
        std::string s = std::to_string(v);
        // std::to_string writes six decimals: 0.050000 becomes 0.05, while 100.000000 becomes
        // "100." and then loses its point. That point is what keeps the zeros of 100 from being
        // erased.
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') {
            s.pop_back();
        }
        return s;
    };
    return text(min) + " to " + text(max);
}

// Reads 1 to `values.size()` numbers into `targets` (the rest keep their value).
std::optional<std::string> read_numbers(std::string_view key, std::span<const std::string> values,
                                        std::span<double* const> targets, double min, double max) {
    if (values.empty() || values.size() > targets.size()) {
        return std::string(key) + " takes 1 to " + std::to_string(targets.size()) + " numbers";
    }
    // Each number is stored as soon as it passes, so an error in the second leaves the first
    // already written.
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto value = read_number(values[i]);
        if (!value || *value < min || *value > max) {
            return std::string(key) + " wants numbers from " + range_text(min, max) + ", not '" +
                   values[i] + "'";
        }
        *targets[i] = *value;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> apply_instrument_setting(InstrumentSpec& spec, std::string_view key,
                                                    std::span<const std::string> values) {
    const auto one_word = [&]() -> std::optional<std::string> {
        if (values.size() != 1) {
            return std::string(key) + " takes one value";
        }
        return values[0];
    };

    for (const auto& setting : number_settings) {
        if (setting.key == key) {
            // A single target makes read_numbers refuse a second value.
            double* target[] = {&(spec.*setting.member)};
            return read_numbers(key, values, target, setting.min, setting.max);
        }
    }
    for (const auto& setting : integer_settings) {
        if (setting.key == key) {
            int value = 0;
            const auto word = one_word();
            const char* first = word ? word->data() : nullptr;
            // The parse must end where the word ends, so "3x" is an error, and so is "+3", since
            // from_chars takes no plus sign.
            if (!word || std::from_chars(first, first + word->size(), value).ptr != first + word->size() ||
                value < setting.min || value > setting.max) {
                return std::string(key) + " wants a whole number from " + std::to_string(setting.min) +
                       " to " + std::to_string(setting.max);
            }
            spec.*setting.member = value;
            return std::nullopt;
        }
    }
    if (key == "cutoff") {
        // cutoff START [END [SWEEP_MS]]: a low-pass filter moving from START to END Hz.
        spec.cutoff_end_hz = 0;
        // The targets stand in the order of the values. One range serves all three, so SWEEP_MS
        // must also lie from 20 to 20000; left out, it keeps its earlier value.
        double* targets[] = {&spec.cutoff_start_hz, &spec.cutoff_end_hz, &spec.sweep_ms};
        auto error = read_numbers(key, values, targets, 20, 20000);
        // With START alone the cutoff does not move: "cutoff 800" sets both ends to 800.
        if (values.size() == 1) {
            spec.cutoff_end_hz = spec.cutoff_start_hz;
        }
        return error;
    }
    if (key == "pitch") {
        // pitch START [END [DROP_MS]]: the drum's sine, falling from START to END Hz.
        spec.tone_end_hz = 0;
        double* targets[] = {&spec.tone_start_hz, &spec.tone_end_hz, &spec.tone_drop_ms};
        auto error = read_numbers(key, values, targets, 1, 20000);
        // As with cutoff, a lone START also becomes END.
        if (values.size() == 1) {
            spec.tone_end_hz = spec.tone_start_hz;
        }
        return error;
    }
    if (key == "seed") {
        const auto word = one_word();
        const auto value = word ? read_number(*word) : std::nullopt;
        // The upper limit is the largest 32-bit unsigned value, tested before the cast because
        // converting a larger double to std::uint32_t is undefined.
        if (!value || *value < 0 || *value > 4294967295.0) {
            return std::string("seed wants a whole number");
        }
        spec.seed = static_cast<std::uint32_t>(*value);
        return std::nullopt;
    }
    const auto word = one_word();
    if (key == "name") {
        if (!word || word->size() > 22) {
            return std::string("name takes one quoted text of at most 22 characters");
        }
        spec.name = *word;
        return std::nullopt;
    }
    if (key == "kind") {
        // Words are matched exactly, so "Tone" gets the error below.
        if (word == "tone") { spec.kind = InstrumentKind::tone; return std::nullopt; }
        if (word == "drum") { spec.kind = InstrumentKind::drum; return std::nullopt; }
        if (word == "pluck") { spec.kind = InstrumentKind::pluck; return std::nullopt; }
        return std::string("kind is tone, drum or pluck");
    }
    if (key == "wave") {
        if (word == "sine") { spec.wave = Waveform::sine; return std::nullopt; }
        if (word == "triangle") { spec.wave = Waveform::triangle; return std::nullopt; }
        if (word == "saw") { spec.wave = Waveform::saw; return std::nullopt; }
        if (word == "square") { spec.wave = Waveform::square; return std::nullopt; }
        return std::string("wave is sine, triangle, saw or square");
    }
    if (key == "loop") {
        if (word == "on") { spec.loop = true; return std::nullopt; }
        if (word == "off") { spec.loop = false; return std::nullopt; }
        return std::string("loop is on or off");
    }
    if (key == "base") {
        const auto note = word ? read_note_token(*word) : NoteToken{};
        // C-1 to B-3 arrive as 0 to 35, so the default base_note of 12 is C-2.
        if (note.kind != NoteTokenKind::note) {
            return std::string("base wants a note from C-1 to B-3");
        }
        spec.base_note = note.note;
        return std::nullopt;
    }
    return "unknown instrument setting '" + std::string(key) + "'";
}

}  // namespace vx::modcompose
