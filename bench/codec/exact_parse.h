// The smallest stream the implode format allows for an input: the exact shortest path through its
// positions, trying at every position every copy length at its nearest distance over the whole
// dictionary (every distance compared, no hashing, no limits). Slow on purpose: the measure the
// compressor's output is set beside.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "codec/implode.h"

namespace vx::bench {

// Bytes of the smallest complete stream (header, data, end code, padding) for `input`.
std::size_t smallest_stream_size(std::span<const std::uint8_t> input, codec::ImplodeOptions options);

}  // namespace vx::bench
