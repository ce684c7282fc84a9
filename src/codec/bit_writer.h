// Least-significant-bit-first bit output into a byte vector, as the implode format stores its codes.
#pragma once

#include <cstdint>
#include <vector>

namespace vx::codec {

class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    // Appends the low `count` bits of `bits` (count at most 32), first bit in bit 0.
    void put(std::uint32_t bits, unsigned count) {
        pending_ |= std::uint64_t{bits} << pending_count_;
        pending_count_ += count;
        while (pending_count_ >= 8) {
            out_.push_back(static_cast<std::uint8_t>(pending_));
            pending_ >>= 8;
            pending_count_ -= 8;
        }
    }

    // Pads the last byte with zero bits.
    void finish() {
        if (pending_count_ > 0) out_.push_back(static_cast<std::uint8_t>(pending_));
        pending_ = 0;
        pending_count_ = 0;
    }

private:
    std::vector<std::uint8_t>& out_;
    std::uint64_t pending_ = 0;
    unsigned pending_count_ = 0;
};

}  // namespace vx::codec
