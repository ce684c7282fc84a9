#include "host/command/text_screen_output.h"

namespace vx::platform {

namespace {

constexpr unsigned char escape = 0x1B;
constexpr unsigned char backspace = 0x08;
constexpr unsigned char tab = 0x09;
constexpr unsigned char delete_byte = 0x7F;

}  // namespace

void TextScreenOutput::write(std::string_view bytes) {
    for (const char c : bytes) write_byte(static_cast<unsigned char>(c));
}

void TextScreenOutput::write_byte(unsigned char byte) {
    switch (escape_) {
        case Escape::after_escape:
            // ESC [ opens a control sequence; any other byte ends a two-byte escape.
            escape_ = byte == '[' ? Escape::in_sequence : Escape::none;
            return;
        case Escape::in_sequence:
            if (byte >= 0x40 && byte <= 0x7E) escape_ = Escape::none;  // the final byte
            return;
        case Escape::none: break;
    }
    if (byte == escape) escape_ = Escape::after_escape;
    else if (byte == '\r' || byte == '\n') vga_.tty_write(byte);
    else if (byte == backspace) vga_.tty_backspace();
    else if (byte == tab) vga_.tty_tab();
    else if (byte >= 0x20 && byte != delete_byte) vga_.tty_write(byte);
}

}  // namespace vx::platform
