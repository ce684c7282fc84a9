// The addressing idiom of every routine that draws: a screen offset held as a bank and a 16-bit offset
// in the 64 KB window. Advancing past 65,535 wraps the window offset to 0 and moves to the next bank.
#pragma once

#include <cstdint>

namespace vx::display {

struct WindowPosition {
    std::uint8_t bank = 0;
    std::uint16_t offset = 0;

    static constexpr WindowPosition at(std::uint32_t screen_offset) {
        return {static_cast<std::uint8_t>(screen_offset >> 16),
                static_cast<std::uint16_t>(screen_offset & 0xFFFF)};
    }
    constexpr std::uint32_t screen_offset() const {
        return (static_cast<std::uint32_t>(bank) << 16) | offset;
    }
    // Adds `n` to the window offset; returns true when it carried into the next bank.
    constexpr bool advance(std::uint16_t n = 1) {
        const std::uint32_t sum = static_cast<std::uint32_t>(offset) + n;
        offset = static_cast<std::uint16_t>(sum);
        if (sum > 0xFFFF) {
            ++bank;
            return true;
        }
        return false;
    }
};

}  // namespace vx::display
