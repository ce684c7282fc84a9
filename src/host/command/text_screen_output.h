// A terminal program's output on the 80x25 text screen: its characters (code-page bytes), CR, LF,
// Backspace and tab, scrolling at the bottom. Other control bytes have no meaning here and are
// dropped, and so are escape sequences (ESC [ ... final byte), which would otherwise show as text.
#pragma once

#include <string_view>

#include "platform/vga/vga.h"

namespace vx::platform {

class TextScreenOutput {
public:
    explicit TextScreenOutput(Vga& vga) : vga_(vga) {}

    // Bytes may come in any pieces: an escape sequence cut between two calls is still recognised.
    void write(std::string_view bytes);

private:
    enum class Escape { none, after_escape, in_sequence };

    void write_byte(unsigned char byte);

    Vga& vga_;
    Escape escape_ = Escape::none;
};

}  // namespace vx::platform
