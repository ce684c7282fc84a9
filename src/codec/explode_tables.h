// Lookup tables for decoding the fixed codes: indexed by the next bits of the stream (first bit in
// bit 0), each entry gives the symbol whose code those bits begin with and the code's bit count.
// Built at compile time from the code lengths in code_tables.h.
#pragma once

#include <array>
#include <cstdint>

#include "codec/code_tables.h"

namespace vx::codec::format {

struct LiteralEntry {
    std::uint8_t symbol;
    std::uint8_t code_length;
};

struct LengthEntry {
    std::uint16_t base;         // copy length before the extra bits are added
    std::uint8_t code_length;   // bits of the length code
    std::uint8_t extra_bits;    // extra bits that follow the code
};

struct DistanceEntry {
    std::uint8_t high_bits;  // the distance code: distance - 1, shifted right by the low bit count
    std::uint8_t code_length;
};

template <typename Entry, std::size_t TableBits, std::size_t N, typename MakeEntry>
constexpr std::array<Entry, (1u << TableBits)> decode_table(const std::array<StreamCode, N>& codes,
                                                            MakeEntry make_entry) {
    std::array<Entry, (1u << TableBits)> table{};
    for (std::size_t symbol = 0; symbol < N; ++symbol) {
        const StreamCode code = codes[symbol];
        // Every index whose low `code.length` bits are the code decodes to this symbol.
        for (std::size_t index = code.bits; index < table.size(); index += std::size_t{1} << code.length) {
            table[index] = make_entry(symbol, code.length);
        }
    }
    return table;
}

inline constexpr auto literal_decode_table =
    decode_table<LiteralEntry, max_literal_code_length>(literal_codes, [](std::size_t symbol, std::uint8_t length) {
        return LiteralEntry{static_cast<std::uint8_t>(symbol), length};
    });

inline constexpr auto length_decode_table =
    decode_table<LengthEntry, max_length_code_length>(length_codes, [](std::size_t symbol, std::uint8_t length) {
        return LengthEntry{length_classes[symbol].base, length, length_classes[symbol].extra_bits};
    });

inline constexpr auto distance_decode_table =
    decode_table<DistanceEntry, max_distance_code_length>(distance_codes, [](std::size_t symbol, std::uint8_t length) {
        return DistanceEntry{static_cast<std::uint8_t>(symbol), length};
    });

}  // namespace vx::codec::format
