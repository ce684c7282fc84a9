// PKWARE Data Compression Library "implode" streams: the compressor, for the issue builder (vxtool).
// See explode.h for the format.
#pragma once

#include <cstddef>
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

// Receives `count` bytes of the stream, in order.
using ImplodeSink = void (*)(const std::uint8_t* data, std::size_t count, void* context);

// One complete stream (header, data, end code, padded to a whole byte) that explodes to `input`.
std::vector<std::uint8_t> implode(std::span<const std::uint8_t> input, ImplodeOptions options = {});

// The same stream handed to `sink` in pieces as it is made; memory beyond the input stays bounded
// (about 13 MiB) whatever the input's size.
void implode(std::span<const std::uint8_t> input, ImplodeOptions options, ImplodeSink sink, void* context);

}  // namespace vx::codec
