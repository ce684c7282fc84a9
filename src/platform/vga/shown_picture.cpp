#include "platform/vga/shown_picture.h"

#include <algorithm>
#include <span>

namespace vx::platform {

namespace {

// The graphics memory the mode shows (the text screen is compared cell by cell).
std::span<const std::uint8_t> shown_memory(const Vga& vga) {
    switch (vga.mode()) {
        case VideoMode::mode_13h: return {vga.mode_13h_screen(), Vga::mode_13h_bytes};
        case VideoMode::svga_640x480: return {vga.svga_screen(), Vga::svga_screen_bytes};
        case VideoMode::text_80x25: break;
    }
    return {};
}

}  // namespace

bool ShownPicture::differs_from(const Vga& vga) const {
    if (current(vga)) return false;
    if (!valid_ || vga.mode() != mode_ || vga.refresh_on() != refresh_on_) return true;
    if (!refresh_on_) return false;  // black either way
    if (mode_ == VideoMode::text_80x25) {
        // Text mode draws with the fixed text colours, not through the DAC.
        return vga.text() != text_ || vga.cursor_row() != cursor_row_ || vga.cursor_column() != cursor_column_;
    }
    const std::span<const std::uint8_t> memory = shown_memory(vga);
    return vga.dac() != dac_ || !std::equal(memory.begin(), memory.end(), memory_.begin(), memory_.end());
}

bool ShownPicture::changed(const Vga& vga) {
    if (differs_from(vga)) return true;
    generation_ = vga.write_generation();
    return false;
}

void ShownPicture::remember(const Vga& vga) {
    valid_ = true;
    generation_ = vga.write_generation();
    mode_ = vga.mode();
    refresh_on_ = vga.refresh_on();
    text_ = vga.text();
    cursor_row_ = vga.cursor_row();
    cursor_column_ = vga.cursor_column();
    dac_ = vga.dac();
    const std::span<const std::uint8_t> memory = shown_memory(vga);
    memory_.assign(memory.begin(), memory.end());
}

}  // namespace vx::platform
