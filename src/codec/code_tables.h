// The fixed prefix codes of the PKWARE DCL implode format, shared by explode and implode.
//
// Format notes. Every code of the format is a canonical prefix code given by its code lengths alone:
// codes are numbered in order of increasing length, and within one length in order of increasing
// symbol. The stream carries each code bit-inverted, most significant bit first, inside a bit stream
// that is otherwise filled least significant bit first. `StreamCode::bits` is the code exactly as it
// lies in that stream: bit 0 is the first bit read.
//
// After the flag bit (0: literal, 1: copy) a copy is a length code, the length's extra bits, a distance
// code and the distance's low bits: 2 of them for a copy of length 2, otherwise as many as the
// dictionary size code says (4, 5 or 6). distance = (distance code << low bit count) + low bits + 1.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vx::codec::format {

struct StreamCode {
    std::uint16_t bits = 0;   // as read from the stream, first bit in bit 0
    std::uint8_t length = 0;  // bit count
};

inline constexpr unsigned min_copy_length = 2;
inline constexpr unsigned max_copy_length = 518;
inline constexpr unsigned end_of_stream_length = 519;  // the end code: a "copy" of this length
inline constexpr unsigned short_copy_distance_bits = 2;  // low distance bits of a copy of length 2
inline constexpr unsigned max_short_copy_distance = 64u << short_copy_distance_bits;  // 256

// Code lengths of the 256 literals (literal mode 1). Common ASCII letters get the short codes.
inline constexpr std::array<std::uint8_t, 256> literal_code_lengths{
    11, 12, 12, 12, 12, 12, 12, 12, 12,  8,  7, 12, 12,  7, 12, 12,  // 0x00
    12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 13, 12, 12, 12, 12, 12,  // 0x10
     4, 10,  8, 12, 10, 12, 10,  8,  7,  7,  8,  9,  7,  6,  7,  8,  // 0x20
     7,  6,  7,  7,  7,  7,  8,  7,  7,  8,  8, 12, 11,  7,  9, 11,  // 0x30
    12,  6,  7,  6,  6,  5,  7,  8,  8,  6, 11,  9,  6,  7,  6,  6,  // 0x40
     7, 11,  6,  6,  6,  7,  9,  8,  9,  9, 11,  8, 11,  9, 12,  8,  // 0x50
    12,  5,  6,  6,  6,  5,  6,  6,  6,  5, 11,  7,  5,  6,  5,  5,  // 0x60
     6, 10,  5,  5,  5,  5,  8,  7,  8,  8, 10, 11, 11, 12, 12, 12,  // 0x70
    13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13,  // 0x80
    13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13,  // 0x90
    13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13,  // 0xA0
    12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12,  // 0xB0
    12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12,  // 0xC0
    12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12,  // 0xD0
    13, 12, 13, 13, 13, 12, 13, 13, 13, 12, 13, 13, 13, 13, 12, 13,  // 0xE0
    13, 13, 12, 12, 12, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13,  // 0xF0
};
inline constexpr unsigned max_literal_code_length = 13;

// Copy lengths come in 16 classes: a class's code, then `extra_bits` bits added to its base length.
struct LengthClass {
    std::uint16_t base;
    std::uint8_t extra_bits;
    std::uint8_t code_length;
};
inline constexpr std::array<LengthClass, 16> length_classes{{
    {2, 0, 3},   {3, 0, 2},   {4, 0, 3},   {5, 0, 3},   {6, 0, 4},   {7, 0, 4},
    {8, 0, 4},   {9, 0, 5},   {10, 1, 5},  {12, 2, 5},  {16, 3, 5},  {24, 4, 6},
    {40, 5, 6},  {72, 6, 6},  {136, 7, 7}, {264, 8, 7},
}};
inline constexpr unsigned max_length_code_length = 7;

// Code lengths of the 64 distance codes (the distance's high bits).
inline constexpr std::array<std::uint8_t, 64> distance_code_lengths{
    2, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6,  //
    6, 6, 6, 6, 6, 6, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7,  //
    7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7,  //
    8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8,  //
};
inline constexpr unsigned max_distance_code_length = 8;

// Builds the stream form of a canonical code from its code lengths.
template <std::size_t N>
constexpr std::array<StreamCode, N> canonical_stream_codes(const std::array<std::uint8_t, N>& lengths) {
    std::array<StreamCode, N> codes{};
    unsigned next_code = 0;
    for (unsigned length = 1; length <= 16; ++length) {
        for (std::size_t symbol = 0; symbol < N; ++symbol) {
            if (lengths[symbol] != length) continue;
            const unsigned inverted = ~next_code & ((1u << length) - 1);
            unsigned reversed = 0;  // most significant bit first into a least-significant-first stream
            for (unsigned bit = 0; bit < length; ++bit) {
                reversed |= ((inverted >> (length - 1 - bit)) & 1u) << bit;
            }
            codes[symbol] = {static_cast<std::uint16_t>(reversed), static_cast<std::uint8_t>(length)};
            ++next_code;
        }
        next_code <<= 1;
    }
    return codes;
}

constexpr std::array<std::uint8_t, 16> length_class_code_lengths() {
    std::array<std::uint8_t, 16> lengths{};
    for (std::size_t i = 0; i < lengths.size(); ++i) lengths[i] = length_classes[i].code_length;
    return lengths;
}

inline constexpr auto literal_codes = canonical_stream_codes(literal_code_lengths);
inline constexpr auto length_codes = canonical_stream_codes(length_class_code_lengths());
inline constexpr auto distance_codes = canonical_stream_codes(distance_code_lengths);

// Length class of a copy length 2..519.
constexpr unsigned length_class_of(unsigned length) {
    unsigned cls = 0;
    while (cls + 1 < length_classes.size() && length_classes[cls + 1].base <= length) ++cls;
    return cls;
}

// Low distance bits for a copy of `length` with dictionary size code `dictionary_bits`.
constexpr unsigned distance_low_bits(unsigned length, unsigned dictionary_bits) {
    return length == min_copy_length ? short_copy_distance_bits : dictionary_bits;
}

}  // namespace vx::codec::format
