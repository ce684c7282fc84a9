/*
 * Holds the virtual VGA's screens, cursor and DAC, and turns them into a frame on request. Text
 * output, memory hand-outs, DAC writes and mode sets change that state and raise the write
 * generation; render_into() only reads it. Text output shares one cursor across the modes:
 * put_character() draws at the cursor, and the tty methods move it and keep it inside the grid.
 * The text screen is coloured from a fixed table, so the DAC matters only to the graphics modes.
 */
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

// Each DAC entry is three bytes, red first. Entry 1 as default_dac() loads it is 0, 0, 42, and 42
// widens to 170, giving 0x0000AA.
std::uint32_t dac_colour(const std::array<std::uint8_t, 768>& dac, std::uint8_t index) {
    const std::size_t i = static_cast<std::size_t>(index) * 3;
    return (static_cast<std::uint32_t>(dac_to_8bit(dac[i])) << 16) |
           (static_cast<std::uint32_t>(dac_to_8bit(dac[i + 1])) << 8) | dac_to_8bit(dac[i + 2]);
}

// The DAC as a VGA BIOS loads it at a mode set: the 16 standard colours, a grey ramp, then hues.
std::array<std::uint8_t, 768> default_dac() {
    std::array<std::uint8_t, 768> dac{};
    for (std::size_t i = 0; i < 16; ++i) {
        // The shift moves the component down and drops its two lowest bits, leaving six. 0xAA
        // becomes 42 and 0x55 becomes 21, which dac_to_8bit() widens back to exactly 0xAA and
        // 0x55.
        dac[i * 3] = static_cast<std::uint8_t>((text_colours[i] >> 18) & 63);
        dac[i * 3 + 1] = static_cast<std::uint8_t>((text_colours[i] >> 10) & 63);
        dac[i * 3 + 2] = static_cast<std::uint8_t>((text_colours[i] >> 2) & 63);
    }
    for (std::size_t i = 16; i < 32; ++i) {
        // Runs from 0 at entry 16 to 63 at entry 31; entry 24 gets 8 * 63 / 15 = 33.
        const auto grey = static_cast<std::uint8_t>((i - 16) * 63 / 15);
        dac[i * 3] = dac[i * 3 + 1] = dac[i * 3 + 2] = grey;
    }
    for (std::size_t i = 32; i < 256; ++i) {
        // The mask wraps each product into the DAC's six bits: entry 33 becomes 39, 45, 61.
        dac[i * 3] = static_cast<std::uint8_t>((i * 7) & 63);
        dac[i * 3 + 1] = static_cast<std::uint8_t>((i * 13) & 63);
        dac[i * 3 + 2] = static_cast<std::uint8_t>((i * 29) & 63);
    }
    return dac;
}

// The BIOS's character output in a graphics mode: colour 7 on 0, whole cells.
constexpr std::uint8_t graphics_text_colour = 7;

}  // namespace

// Five whole banks are 327,680 bytes, more than the 307,200 shown, so a window onto the last bank
// stays inside the vector. The DAC is still all zero here; set_mode() loads it.
Vga::Vga() : svga_(svga_banks * window_size, 0), mode_13h_(window_size, 0) { clear_text(); }

// Only the new mode's screen is cleared; the other two keep their contents. The DAC's read and
// write positions are also left as they were.
void Vga::set_mode(VideoMode mode) {
    ++write_generation_;
    mode_ = mode;
    refresh_on_ = true;
    bank_ = 0;
    dac_ = default_dac();
    cursor_row_ = 0;
    cursor_column_ = 0;
    switch (mode) {
        case VideoMode::text_80x25: clear_text(); break;
        case VideoMode::mode_13h: std::fill(mode_13h_.begin(), mode_13h_.end(), 0); break;
        case VideoMode::svga_640x480: std::fill(svga_.begin(), svga_.end(), 0); break;
    }
}

void Vga::clear_text() {
    ++write_generation_;
    text_.fill(Cell{});
    cursor_row_ = 0;
    cursor_column_ = 0;
}

int Vga::tty_columns() const { return mode_ == VideoMode::mode_13h ? 40 : text_columns; }

int Vga::tty_rows() const {
    switch (mode_) {
        case VideoMode::text_80x25: return text_rows;
        case VideoMode::mode_13h: return 25;
        case VideoMode::svga_640x480: return 30;
    }
    return text_rows;
}

void Vga::scroll_text_up() {
    if (mode_ == VideoMode::text_80x25) {
        // Source and destination overlap; a forward copy is right because the destination lies
        // before the source.
        std::copy(text_.begin() + text_columns, text_.end(), text_.begin());
        std::fill(text_.end() - text_columns, text_.end(), Cell{});
        return;
    }
    const std::size_t width = mode_ == VideoMode::mode_13h ? 320 : 640;
    std::vector<std::uint8_t>& screen = mode_ == VideoMode::mode_13h ? mode_13h_ : svga_;
    // In 640x480 this is 640 * 30 * 16 = 307,200 bytes, so the undisplayed rest of the last bank
    // does not scroll.
    const std::size_t shown = width * static_cast<std::size_t>(tty_rows()) * 16;
    std::copy(screen.begin() + static_cast<std::ptrdiff_t>(width * 16), screen.begin() + static_cast<std::ptrdiff_t>(shown),
              screen.begin());
    std::fill(screen.begin() + static_cast<std::ptrdiff_t>(shown - width * 16), screen.begin() + static_cast<std::ptrdiff_t>(shown), 0);
}

// Leaves the cursor and the write generation alone; callers must raise the generation and advance
// the cursor. The cursor must be inside the grid, as nothing is checked here.
void Vga::put_character(std::uint8_t character) {
    if (mode_ == VideoMode::text_80x25) {
        text_[static_cast<std::size_t>(cursor_row_ * text_columns + cursor_column_)] = Cell{character, text_attribute};
        return;
    }
    const std::size_t width = mode_ == VideoMode::mode_13h ? 320 : 640;
    std::uint8_t* screen = mode_ == VideoMode::mode_13h ? mode_13h_.data() : svga_.data();
    for (int y = 0; y < data::glyph_height; ++y) {
        const std::uint8_t bits = data::font_bitmap[static_cast<std::size_t>(character) * 16 + static_cast<std::size_t>(y)];
        std::uint8_t* out = screen + (static_cast<std::size_t>(cursor_row_ * 16 + y) * width) + static_cast<std::size_t>(cursor_column_ * 8);
        // Bit 7 is the leftmost pixel. Clear bits write 0, so the old contents of the cell are
        // replaced.
        for (int x = 0; x < 8; ++x) out[x] = (bits & (0x80 >> x)) ? graphics_text_colour : 0;
    }
}

// Even a carriage return raises the generation, because the text picture includes the cursor.
void Vga::tty_write(std::uint8_t byte) {
    ++write_generation_;
    if (byte == '\r') {
        cursor_column_ = 0;
        return;
    }
    if (byte == '\n') {
        // The column is kept: a line feed alone moves straight down. On the last row the screen
        // scrolls and the cursor stays there.
        if (++cursor_row_ == tty_rows()) {
            scroll_text_up();
            cursor_row_ = tty_rows() - 1;
        }
        return;
    }
    put_character(byte);
    // The wrap comes right after the last column is filled, not before the next character, so a
    // character in the bottom right cell scrolls the screen at once.
    if (++cursor_column_ == tty_columns()) {
        cursor_column_ = 0;
        tty_write('\n');
    }
}

void Vga::tty_backspace() {
    ++write_generation_;
    // Erases nothing, and stops at column 0 without going back to the row above.
    if (cursor_column_ > 0) --cursor_column_;
}

void Vga::tty_tab() {
    ++write_generation_;
    // The next multiple of 8 after the cursor: column 10 goes to 16, and so does column 8. From
    // column 75 the target is 80, but the loop stops at 79, so a tab never wraps or scrolls.
    const int next = (cursor_column_ / 8 + 1) * 8;
    while (cursor_column_ < next && cursor_column_ < tty_columns() - 1) {
        put_character(' ');
        ++cursor_column_;
    }
}

std::uint8_t* Vga::window() {
    ++write_generation_;
    if (mode_ == VideoMode::mode_13h) return mode_13h_.data();
    // The remainder keeps the pointer inside the vector for any bank number: bank 6 selects bank
    // 1.
    return svga_.data() + static_cast<std::size_t>(bank_ % svga_banks) * window_size;
}

// Restarting at red keeps the following writes aligned to whole entries. No colour changes yet, so
// the generation stays.
void Vga::dac_set_write_index(std::uint8_t index) {
    dac_write_index_ = index;
    dac_write_component_ = 0;
}

void Vga::dac_set_read_index(std::uint8_t index) {
    dac_read_index_ = index;
    dac_read_component_ = 0;
}

void Vga::dac_write(std::uint8_t value) {
    ++write_generation_;
    // Each component takes effect at once, without waiting for the full triple. After index 5,
    // three writes fill bytes 15 to 17 and a fourth goes to 18.
    dac_[static_cast<std::size_t>(dac_write_index_) * 3 + static_cast<std::size_t>(dac_write_component_)] =
        value & 63;
    if (++dac_write_component_ == 3) {
        dac_write_component_ = 0;
        ++dac_write_index_;  // wraps from 255 to 0
    }
}

// Reading advances its own index and component, so it does not disturb a write sequence in
// progress.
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
    // Sets the size and blackens every pixel, which is already the whole picture while refresh is
    // off.
    frame.pixels.assign(static_cast<std::size_t>(frame.width * frame.height), 0);
    if (!refresh_on_) return;

    if (mode_ == VideoMode::text_80x25) {
        for (int row = 0; row < text_rows; ++row) {
            for (int column = 0; column < text_columns; ++column) {
                const Cell cell = text_[static_cast<std::size_t>(row * text_columns + column)];
                const std::uint32_t fg = text_colours[cell.attribute & 0x0F];
                // Three bits only, so the attribute's top bit has no effect: 0x9F is colour 15 on
                // colour 1.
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
            // Drawn after the cells, so it covers the glyph's bottom two lines.
            for (int y = 14; y < 16; ++y) {
                std::uint32_t* out =
                    &frame.pixels[static_cast<std::size_t>((cursor_row_ * 16 + y) * 640 + cursor_column_ * 8)];
                for (int x = 0; x < 8; ++x) out[x] = text_colours[7];
            }
        }
        return;
    }

    // Converting the 256 entries once saves a conversion for each pixel.
    std::array<std::uint32_t, 256> colours{};
    for (int i = 0; i < 256; ++i) colours[static_cast<std::size_t>(i)] = dac_colour(dac_, static_cast<std::uint8_t>(i));
    const std::uint8_t* source = mode_ == VideoMode::mode_13h ? mode_13h_.data() : svga_.data();
    // The frame's size sets the bound, so memory beyond the visible screen is not read.
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) frame.pixels[i] = colours[source[i]];
}

}  // namespace vx::platform
