// Writes hand-made streams for tests that need a stream no compressor would make.
#pragma once

#include <cstdint>
#include <vector>

#include "codec/bit_writer.h"
#include "codec/code_tables.h"

namespace vx::codec::testing {

// Calls to literal and copy chain in stream order, and end comes last, once.
class StreamBuilder {
public:
    // bytes_ is declared before bits_, so it already exists when bits_ is set up with it; the two
    // must keep that order.
    StreamBuilder(std::uint8_t literal_mode, std::uint8_t dictionary_bits)
        : literal_mode_(literal_mode), dictionary_bits_(dictionary_bits), bits_(bytes_) {
        bytes_ = {literal_mode, dictionary_bits};
    }

    StreamBuilder& literal(std::uint8_t byte) {
        bits_.put(0, 1);
        if (literal_mode_ == 1) {
            bits_.put(format::literal_codes[byte].bits, format::literal_codes[byte].length);
        } else {
            bits_.put(byte, 8);
        }
        return *this;
    }

    StreamBuilder& copy(unsigned length, unsigned distance) {
        const unsigned cls = format::length_class_of(length);
        const auto& length_class = format::length_classes[cls];
        bits_.put(1, 1);
        bits_.put(format::length_codes[cls].bits, format::length_codes[cls].length);
        // The class gives the base length, and the extra bits hold the rest.
        bits_.put(length - length_class.base, length_class.extra_bits);
        if (length == format::end_of_stream_length) return *this;
        const unsigned low = format::distance_low_bits(length, dictionary_bits_);
        // The distance is stored less 1, so it must be at least 1. With 6 low bits, distance 100
        // is 99 = 1 * 64 + 35: code 1, then 35 in 6 bits.
        const unsigned high = (distance - 1) >> low;
        bits_.put(format::distance_codes[high].bits, format::distance_codes[high].length);
        bits_.put((distance - 1) & ((1u << low) - 1), low);
        return *this;
    }

    std::vector<std::uint8_t> end() {
        // The distance 0 is never used, as copy returns after the length for this value.
        copy(format::end_of_stream_length, 0);
        bits_.finish();
        return bytes_;
    }

private:
    std::uint8_t literal_mode_;
    std::uint8_t dictionary_bits_;
    std::vector<std::uint8_t> bytes_;
    BitWriter bits_;
};

}  // namespace vx::codec::testing
