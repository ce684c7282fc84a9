#include "display/background.h"

#include "data/background_picture.h"
#include "display/pixel_walk.h"
#include "display/screen.h"
#include "rules/pcx.h"

namespace vx::display {

void draw_background(Screen& s) {
    s.cursor.saved_background_stale = true;
    decode_run_length(s, data::background_picture().subspan(data::pcx_header_bytes));
}

void decode_run_length(Screen& s, std::span<const std::uint8_t> data) {
    WindowPosition destination{};
    select_bank(s, destination.bank);
    // The built-in picture ends exactly with the last pixel; the bound on the data only keeps other
    // data from being read past its end.
    rules::decode_run_length(data, screen_bytes, [&](std::uint8_t colour, std::uint32_t count) {
        for (; count > 0; --count) {
            s.platform.video_window()[destination.offset] = colour;
            if (destination.advance()) select_bank(s, destination.bank);
        }
    });
}

}  // namespace vx::display
