// Runs explode over a byte string in memory and records every callback: the output, the size of each
// write call and the size asked for by each read call.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "codec/explode.h"

namespace vx::codec::testing {

struct ExplodeRun {
    ExplodeOutcome outcome;
    std::vector<std::uint8_t> output;
    std::vector<std::size_t> write_sizes;
    std::vector<std::size_t> read_requests;
};

// `work` may be passed to reuse one work area over several runs.
ExplodeRun run_explode(std::span<const std::uint8_t> stream, ExplodeWorkArea* work = nullptr);

}  // namespace vx::codec::testing
