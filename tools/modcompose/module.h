// A 4-channel ProTracker module ready to be written: samples, patterns of 64 rows, the order list.
#pragma once

#include "score.h"
#include "synth.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vx::modcompose {

struct Module {
    std::string title;
    std::vector<Sample> samples;             // slot 1 first, at most 31
    std::vector<std::vector<Row>> patterns;  // 64 rows each
    std::vector<int> order;
};

// The module of a score: samples synthesized, speed and tempo set at the start, each pattern
// shorter than 64 rows closed with a pattern break. Throws ScoreError.
Module compose(const Score& score, const std::string& file_name);

// The module in the ProTracker "M.K." file layout.
std::vector<std::uint8_t> write_mod(const Module& module);

}  // namespace vx::modcompose
