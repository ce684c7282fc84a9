#include "display/background.h"

#include "data/background_picture.h"
#include "display/pixel_walk.h"
#include "display/screen.h"

namespace vx::display {

void draw_background(Screen& s) {
    s.cursor.saved_background_stale = true;
    decode_run_length(s, data::background_picture().subspan(data::pcx_header_bytes));
}

void decode_run_length(Screen& s, std::span<const std::uint8_t> data) {
    std::size_t source = 0;
    WindowPosition destination{};
    select_bank(s, destination.bank);
    std::uint32_t written = 0;

    auto put_pixel = [&](std::uint8_t colour) {
        s.platform.video_window()[destination.offset] = colour;
        ++written;
        if (destination.advance()) select_bank(s, destination.bank);
    };
    // The built-in picture ends exactly with the last pixel; the bound on `source` only keeps other
    // data from being read past its end.
    while (written < screen_bytes && source < data.size()) {
        const std::uint8_t b = data[source++];
        if (b < 0xC0) {
            put_pixel(b);
            continue;
        }
        int count = b & 0x3F;
        if (count == 0) count = 1;  // a run code of length 0 writes one pixel
        if (source >= data.size()) break;
        const std::uint8_t colour = data[source++];
        for (; count > 0 && written < screen_bytes; --count) put_pixel(colour);
    }
}

}  // namespace vx::display
