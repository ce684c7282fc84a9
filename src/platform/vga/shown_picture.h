// What a backend showed last (the window, the web page), kept as the VGA state it was rendered
// from (mode, refresh, memory, DAC, text cursor), so that a frame is rendered and presented only
// when the picture changed.
// Comparing the VGA's bytes is far cheaper than rendering a frame to compare pixels, and while the
// VGA's write generation stands still nothing is compared at all.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/vga/vga.h"

namespace vx::platform {

class ShownPicture {
public:
    // True when `vga` would render a different picture from the remembered one (always before the
    // first remember()).
    bool differs_from(const Vga& vga) const;
    // differs_from(), and when the picture is the same, remembers that the writes so far changed
    // nothing, so that the next call compares nothing unless something was written since.
    bool changed(const Vga& vga);
    void remember(const Vga& vga);
    // The remembered picture is the VGA's as of its latest write (nothing written since).
    bool current(const Vga& vga) const { return valid_ && vga.write_generation() == generation_; }

private:
    bool valid_ = false;
    std::uint64_t generation_ = 0;
    VideoMode mode_ = VideoMode::text_80x25;
    bool refresh_on_ = true;
    std::vector<std::uint8_t> memory_;
    std::array<Vga::Cell, Vga::text_columns * Vga::text_rows> text_{};
    int cursor_row_ = 0;
    int cursor_column_ = 0;
    std::array<std::uint8_t, 768> dac_{};
};

}  // namespace vx::platform
