// Deterministic synthesized data of the kinds an issue holds, for the codec's tests and benchmarks:
// prose in code page 437, 640x480 PCX pictures, ProTracker-like modules, and random bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vx::codec::samples {

using Bytes = std::vector<std::uint8_t>;

// Hungarian and English words in code page 437, lines of at most 72 characters ending in CR LF.
Bytes prose(std::size_t size, std::uint64_t seed);

enum class PictureKind { plasma, dithered };
// A complete 640x480 256-colour PCX file (header, run-length coded rows, palette).
Bytes pcx_picture(PictureKind kind);

// A 4-channel ProTracker-like module: header, `patterns` patterns of notes, and 8-bit waveforms.
Bytes module(unsigned patterns, std::uint64_t seed);

Bytes random_bytes(std::size_t size, std::uint64_t seed);

struct Sample {
    std::string name;
    Bytes data;
};

// Small inputs of every kind plus the degenerate ones (empty, one byte, zeros, sizes at and beside
// multiples of 4,096): what the round-trip and cross-check tests run over.
std::vector<Sample> test_samples();

}  // namespace vx::codec::samples
