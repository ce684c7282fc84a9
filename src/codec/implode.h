// PKWARE Data Compression Library "implode" streams: the compressor, for the issue builder (vxtool).
// See explode.h for the format.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vx::codec {

enum class LiteralMode : std::uint8_t { plain = 0, coded = 1 };
enum class DictionarySize : std::uint16_t { size_1024 = 1024, size_2048 = 2048, size_4096 = 4096 };

struct ImplodeOptions {
    LiteralMode literals = LiteralMode::plain;
    DictionarySize dictionary = DictionarySize::size_4096;
};

// One complete stream (header, data, end code, padded to a whole byte) that explodes to `input`.
std::vector<std::uint8_t> implode(std::span<const std::uint8_t> input, ImplodeOptions options = {});

}  // namespace vx::codec
