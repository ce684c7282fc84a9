// The virtual VGA shared by every backend: the text screen of mode 3, the 320x200 screen of mode 13h,
// the 640x480x256 screen seen through a 64 KB window of five banks, the DAC and video refresh. What a
// monitor shows is render(): the current mode's pixels through the DAC, black while refresh is off.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vx::platform {

enum class VideoMode { text_80x25, mode_13h, svga_640x480 };

// One picture as the monitor shows it: width x height pixels of 0xRRGGBB.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    bool operator==(const Frame&) const = default;
};

class Vga {
public:
    static constexpr std::size_t window_size = 65536;
    static constexpr int text_columns = 80;
    static constexpr int text_rows = 25;
    static constexpr int svga_width = 640;
    static constexpr int svga_height = 480;
    static constexpr std::size_t svga_screen_bytes = 640 * 480;  // 307,200
    static constexpr std::size_t svga_banks = 5;
    static constexpr std::size_t mode_13h_bytes = 320 * 200;     // 64,000
    static constexpr std::uint8_t text_attribute = 0x07;          // light grey on black

    struct Cell {
        std::uint8_t character = ' ';
        std::uint8_t attribute = text_attribute;
        bool operator==(const Cell&) const = default;
    };

    Vga();

    VideoMode mode() const { return mode_; }
    // Sets the mode and clears its screen, as the BIOS does. Refresh comes back on.
    void set_mode(VideoMode mode);
    // Retrace frequency of the mode on screen, as a VGA monitor had it.
    int retrace_hz() const { return mode_ == VideoMode::svga_640x480 ? 60 : 70; }

    // ---- text screen ----
    const std::array<Cell, text_columns * text_rows>& text() const { return text_; }
    int cursor_row() const { return cursor_row_; }
    int cursor_column() const { return cursor_column_; }
    void clear_text();
    // Writes one byte with TTY semantics: CR column 0, LF next row (scrolling), others a character. In
    // a graphics mode the BIOS draws the character into the screen, as it does for DOS output there.
    void tty_write(std::uint8_t byte);
    // Backspace and tab as a terminal program's output uses them (the attachment's output only).
    void tty_backspace();
    void tty_tab();

    // ---- graphics memory ----
    std::uint8_t bank() const { return bank_; }
    void set_bank(std::uint8_t bank) { bank_ = bank; }
    // Segment A000h as the mode maps it: the selected bank of the 640x480 screen, or mode 13h's screen.
    // Taking it counts as a write (see write_generation()); the pointer is for writes before the
    // next frame.
    std::uint8_t* window();
    // The whole 640x480 screen in row order (307,200 bytes are shown; the rest of bank 4 is not).
    const std::uint8_t* svga_screen() const { return svga_.data(); }
    std::uint8_t* svga_screen() {
        ++write_generation_;
        return svga_.data();
    }
    const std::uint8_t* mode_13h_screen() const { return mode_13h_.data(); }

    // ---- DAC ----
    void dac_set_write_index(std::uint8_t index);
    void dac_set_read_index(std::uint8_t index);
    void dac_write(std::uint8_t value);
    std::uint8_t dac_read();
    const std::array<std::uint8_t, 768>& dac() const { return dac_; }

    bool refresh_on() const { return refresh_on_; }
    void set_refresh(bool on) {
        refresh_on_ = on;
        ++write_generation_;
    }

    // Counts every operation that may change what the monitor shows: a mode set, text output, the
    // DAC, refresh, and every hand-out of writable graphics memory. While it stands still the picture
    // is the same, so a backend compares and renders nothing.
    std::uint64_t write_generation() const { return write_generation_; }

    // What the monitor shows now: 640x400 for text mode, 320x200 for mode 13h, 640x480 otherwise.
    Frame render() const;
    // Renders into `frame`, reusing its storage (the backends call this once a frame).
    void render_into(Frame& frame) const;

private:
    void scroll_text_up();
    void put_character(std::uint8_t character);
    int tty_columns() const;
    int tty_rows() const;

    VideoMode mode_ = VideoMode::text_80x25;
    std::array<Cell, text_columns * text_rows> text_{};
    int cursor_row_ = 0;
    int cursor_column_ = 0;
    std::vector<std::uint8_t> svga_;
    std::vector<std::uint8_t> mode_13h_;
    std::uint8_t bank_ = 0;
    std::array<std::uint8_t, 768> dac_{};
    std::uint8_t dac_write_index_ = 0;
    std::uint8_t dac_read_index_ = 0;
    int dac_write_component_ = 0;
    int dac_read_component_ = 0;
    bool refresh_on_ = true;
    std::uint64_t write_generation_ = 0;
};

// 8-bit colour of a 6-bit DAC component, as a VGA's converter shows it (0 -> 0, 63 -> 255).
constexpr std::uint8_t dac_to_8bit(std::uint8_t component) {
    const unsigned c = component & 63u;
    return static_cast<std::uint8_t>((c << 2) | (c >> 4));
}

}  // namespace vx::platform
