#include "platform/vga/vga.h"

#include <algorithm>

#include "data/font.h"

namespace vx::platform {

namespace {

// The 16 colours of the text mode's attribute bytes, as a VGA's default palette shows them.
constexpr std::array<std::uint32_t, 16> text_colours{
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

std::uint32_t dac_colour(const std::array<std::uint8_t, 768>& dac, std::uint8_t index) {
    const std::size_t i = static_cast<std::size_t>(index) * 3;
    return (static_cast<std::uint32_t>(dac_to_8bit(dac[i])) << 16) |
           (static_cast<std::uint32_t>(dac_to_8bit(dac[i + 1])) << 8) | dac_to_8bit(dac[i + 2]);
}

}  // namespace

Vga::Vga() : svga_(svga_banks * window_size, 0), mode_13h_(window_size, 0) { clear_text(); }

void Vga::set_mode(VideoMode mode) {
    mode_ = mode;
    refresh_on_ = true;
    bank_ = 0;
    switch (mode) {
        case VideoMode::text_80x25: clear_text(); break;
        case VideoMode::mode_13h: std::fill(mode_13h_.begin(), mode_13h_.end(), 0); break;
        case VideoMode::svga_640x480: std::fill(svga_.begin(), svga_.end(), 0); break;
    }
}

void Vga::clear_text() {
    text_.fill(Cell{});
    cursor_row_ = 0;
    cursor_column_ = 0;
}

void Vga::scroll_text_up() {
    std::copy(text_.begin() + text_columns, text_.end(), text_.begin());
    std::fill(text_.end() - text_columns, text_.end(), Cell{});
}

void Vga::tty_write(std::uint8_t byte) {
    if (byte == '\r') {
        cursor_column_ = 0;
        return;
    }
    if (byte == '\n') {
        if (++cursor_row_ == text_rows) {
            scroll_text_up();
            cursor_row_ = text_rows - 1;
        }
        return;
    }
    text_[static_cast<std::size_t>(cursor_row_ * text_columns + cursor_column_)] = Cell{byte, text_attribute};
    if (++cursor_column_ == text_columns) {
        cursor_column_ = 0;
        tty_write('\n');
    }
}

void Vga::tty_backspace() {
    if (cursor_column_ > 0) --cursor_column_;
}

void Vga::tty_tab() {
    const int next = (cursor_column_ / 8 + 1) * 8;
    while (cursor_column_ < next && cursor_column_ < text_columns - 1) {
        text_[static_cast<std::size_t>(cursor_row_ * text_columns + cursor_column_)] = Cell{};
        ++cursor_column_;
    }
}

std::uint8_t* Vga::window() {
    if (mode_ == VideoMode::mode_13h) return mode_13h_.data();
    return svga_.data() + static_cast<std::size_t>(bank_ % svga_banks) * window_size;
}

void Vga::dac_set_write_index(std::uint8_t index) {
    dac_write_index_ = index;
    dac_write_component_ = 0;
}

void Vga::dac_set_read_index(std::uint8_t index) {
    dac_read_index_ = index;
    dac_read_component_ = 0;
}

void Vga::dac_write(std::uint8_t value) {
    dac_[static_cast<std::size_t>(dac_write_index_) * 3 + static_cast<std::size_t>(dac_write_component_)] =
        value & 63;
    if (++dac_write_component_ == 3) {
        dac_write_component_ = 0;
        ++dac_write_index_;  // wraps from 255 to 0
    }
}

std::uint8_t Vga::dac_read() {
    const std::uint8_t value =
        dac_[static_cast<std::size_t>(dac_read_index_) * 3 + static_cast<std::size_t>(dac_read_component_)];
    if (++dac_read_component_ == 3) {
        dac_read_component_ = 0;
        ++dac_read_index_;
    }
    return value;
}

Frame Vga::render() const {
    Frame frame;
    render_into(frame);
    return frame;
}

void Vga::render_into(Frame& frame) const {
    switch (mode_) {
        case VideoMode::text_80x25: frame.width = 640; frame.height = 400; break;
        case VideoMode::mode_13h: frame.width = 320; frame.height = 200; break;
        case VideoMode::svga_640x480: frame.width = 640; frame.height = 480; break;
    }
    frame.pixels.assign(static_cast<std::size_t>(frame.width * frame.height), 0);
    if (!refresh_on_) return;

    if (mode_ == VideoMode::text_80x25) {
        for (int row = 0; row < text_rows; ++row) {
            for (int column = 0; column < text_columns; ++column) {
                const Cell cell = text_[static_cast<std::size_t>(row * text_columns + column)];
                const std::uint32_t fg = text_colours[cell.attribute & 0x0F];
                const std::uint32_t bg = text_colours[(cell.attribute >> 4) & 0x07];
                for (int y = 0; y < data::glyph_height; ++y) {
                    const std::uint8_t bits =
                        data::font_bitmap[static_cast<std::size_t>(cell.character) * 16 + static_cast<std::size_t>(y)];
                    std::uint32_t* out = &frame.pixels[static_cast<std::size_t>((row * 16 + y) * 640 + column * 8)];
                    for (int x = 0; x < 8; ++x) out[x] = (bits & (0x80 >> x)) ? fg : bg;
                }
            }
        }
        // The hardware cursor: an underline in the cursor's cell, rows 14 and 15.
        if (cursor_row_ < text_rows) {
            for (int y = 14; y < 16; ++y) {
                std::uint32_t* out =
                    &frame.pixels[static_cast<std::size_t>((cursor_row_ * 16 + y) * 640 + cursor_column_ * 8)];
                for (int x = 0; x < 8; ++x) out[x] = text_colours[7];
            }
        }
        return;
    }

    std::array<std::uint32_t, 256> colours{};
    for (int i = 0; i < 256; ++i) colours[static_cast<std::size_t>(i)] = dac_colour(dac_, static_cast<std::uint8_t>(i));
    const std::uint8_t* source = mode_ == VideoMode::mode_13h ? mode_13h_.data() : svga_.data();
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) frame.pixels[i] = colours[source[i]];
}

}  // namespace vx::platform
