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

namespace {

// The 64 steps of a fade. Each step moves every component of shown_palette by `move_one` (at most 1,
// then it stays) and writes the whole palette, entry by entry, to the DAC; then one frame passes.
// After 64 steps every component has reached its end, whatever the palette holds. The original paced
// a step only by its port writes; here each step is one display frame, so that every step is seen.
template <typename MoveOne>
void fade(Screen& s, MoveOne move_one) {
    DacPalette& shown = s.display.shown_palette;
    for (int step = 0; step < 64; ++step) {
        for (int i = 0; i < 256; ++i) {
            s.platform.dac_set_write_index(static_cast<std::uint8_t>(i));
            for (int c = 0; c < 3; ++c) {
                const auto at = static_cast<std::size_t>(i * 3 + c);
                move_one(shown[at], at);
                s.platform.dac_write(shown[at]);
            }
        }
        s.platform.wait_retrace();
    }
}

}  // namespace

void fade_in(Screen& s) {
    const DacPalette& target = s.display.target_palette;
    s.display.shown_palette.fill(0);
    fade(s, [&target](std::uint8_t& component, std::size_t at) {
        if (component < target[at]) ++component;
    });
}

void fade_out(Screen& s) {
    s.display.shown_palette = s.display.target_palette;
    fade(s, [](std::uint8_t& component, std::size_t) {
        if (component != 0) --component;
    });
}

}  // namespace vx::display
