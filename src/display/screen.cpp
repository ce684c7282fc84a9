#include "display/screen.h"


namespace vx::display {

void select_bank(Screen& s, std::uint8_t bank) {
    if (bank == s.display.current_bank) return;
    s.display.current_bank = bank;
    s.platform.set_display_bank(bank);
}

void wait_retrace(Screen& s) { s.platform.wait_retrace(); }

void retrace_delay(Screen& s) {
    for (int i = 0; i < 23; ++i) wait_retrace(s);
}

void screen_off(Screen& s) { s.platform.set_refresh(false); }

void screen_on(Screen& s) { s.platform.set_refresh(true); }

void use_menu_palette(Screen& s) { s.display.target_palette = s.display.menu_palette; }

// Every component moves by exactly 1 a step and then stays: after 64 steps each has reached its
// target, whatever the palette holds. The original paced a step only by its port writes; here each
// step is one display frame, so that every step is seen.
void fade_in(Screen& s) {
    DisplayState& d = s.display;
    d.shown_palette.fill(0);
    for (int step = 0; step < 64; ++step) {
        for (int i = 0; i < 256; ++i) {
            s.platform.dac_set_write_index(static_cast<std::uint8_t>(i));
            for (int c = 0; c < 3; ++c) {
                std::uint8_t& shown = d.shown_palette[static_cast<std::size_t>(i * 3 + c)];
                if (shown < d.target_palette[static_cast<std::size_t>(i * 3 + c)]) ++shown;
                s.platform.dac_write(shown);
            }
        }
        s.platform.wait_retrace();
    }
}

void fade_out(Screen& s) {
    DisplayState& d = s.display;
    d.shown_palette = d.target_palette;
    for (int step = 0; step < 64; ++step) {
        for (int i = 0; i < 256; ++i) {
            s.platform.dac_set_write_index(static_cast<std::uint8_t>(i));
            for (int c = 0; c < 3; ++c) {
                std::uint8_t& shown = d.shown_palette[static_cast<std::size_t>(i * 3 + c)];
                if (shown != 0) --shown;
                s.platform.dac_write(shown);
            }
        }
        s.platform.wait_retrace();
    }
}

}  // namespace vx::display
