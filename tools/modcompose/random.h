// A small seeded pseudo-random generator (xorshift32), so every build makes the same samples.
#pragma once

#include <cstdint>

namespace vx::modcompose {

class Random {
public:
    explicit Random(std::uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {
        if (state_ == 0) {
            state_ = 0x6D2B79F5u;
        }
    }

    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }

    // Uniform in [-1, 1).
    double bipolar() { return static_cast<double>(next()) / 2147483648.0 - 1.0; }

private:
    std::uint32_t state_;
};

}  // namespace vx::modcompose
