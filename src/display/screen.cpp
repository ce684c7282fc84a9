#include "display/screen.h"

#include "shell/reader.h"

namespace vx::display {

void select_bank(Reader& r, std::uint8_t bank) {
    if (bank == r.display.current_bank) return;
    r.display.current_bank = bank;
    r.platform.set_display_bank(bank);
}

void wait_retrace(Reader& r) { r.platform.wait_retrace(); }

void retrace_delay(Reader& r) {
    for (int i = 0; i < 23; ++i) wait_retrace(r);
}

void screen_off(Reader& r) { r.platform.set_refresh(false); }

void screen_on(Reader& r) { r.platform.set_refresh(true); }

void use_menu_palette(Reader& r) { r.display.target_palette = r.display.menu_palette; }

// Every component moves by exactly 1 a step and then stays: after 64 steps each has reached its
// target, whatever the palette holds. The original paced a step only by its port writes; here each
// step is one display frame, so that every step is seen.
void fade_in(Reader& r) {
    DisplayState& d = r.display;
    d.shown_palette.fill(0);
    for (int step = 0; step < 64; ++step) {
        for (int i = 0; i < 256; ++i) {
            r.platform.dac_set_write_index(static_cast<std::uint8_t>(i));
            for (int c = 0; c < 3; ++c) {
                std::uint8_t& shown = d.shown_palette[static_cast<std::size_t>(i * 3 + c)];
                if (shown < d.target_palette[static_cast<std::size_t>(i * 3 + c)]) ++shown;
                r.platform.dac_write(shown);
            }
        }
        r.platform.wait_retrace();
    }
}

void fade_out(Reader& r) {
    DisplayState& d = r.display;
    d.shown_palette = d.target_palette;
    for (int step = 0; step < 64; ++step) {
        for (int i = 0; i < 256; ++i) {
            r.platform.dac_set_write_index(static_cast<std::uint8_t>(i));
            for (int c = 0; c < 3; ++c) {
                std::uint8_t& shown = d.shown_palette[static_cast<std::size_t>(i * 3 + c)];
                if (shown != 0) --shown;
                r.platform.dac_write(shown);
            }
        }
        r.platform.wait_retrace();
    }
}

}  // namespace vx::display
