// A score as read from its text: instruments, patterns laid out as tracker rows, the order list.
#pragma once

#include "instrument.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vx::modcompose {

inline constexpr int channel_count = 4;
inline constexpr int rows_per_pattern = 64;
inline constexpr int max_instruments = 31;
inline constexpr int max_song_length = 128;

struct Effect {
    int command = 0;    // 0x0 .. 0xF
    int parameter = 0;  // 0x00 .. 0xFF
    friend bool operator==(const Effect&, const Effect&) = default;
};

struct Cell {
    std::optional<int> note;       // 0 (C-1) .. 35 (B-3)
    int instrument = 0;            // 1 .. 31, 0: the channel keeps its instrument
    std::optional<Effect> effect;

    bool empty() const { return !note && instrument == 0 && !effect; }
};

using Row = std::array<Cell, channel_count>;

struct Pattern {
    std::string name;
    int line = 0;                    // where the pattern block starts
    int length = rows_per_pattern;   // rows played; a shorter pattern ends with a pattern break
    std::vector<Row> rows = std::vector<Row>(rows_per_pattern);
};

struct Score {
    std::string title;
    int speed = 6;    // ticks per row
    int tempo = 125;  // beats per minute as ProTracker counts them (ticks at tempo * 2 / 5 Hz)
    std::vector<InstrumentSpec> instruments;  // slot 1 first
    std::vector<Pattern> patterns;            // numbered in the order they are first played
    std::vector<int> order;                   // pattern numbers, one per song position
};

}  // namespace vx::modcompose
