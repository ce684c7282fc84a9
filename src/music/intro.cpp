// The intro: the intro module, and its 320x200 picture faded in from white and out to white again.
#include <algorithm>

#include "archive/archive.h"
#include "display/screen.h"
#include "music/music.h"
#include "platform/input.h"
#include "shell/reader.h"

namespace vx::music {

namespace {

// The picture in the WorkBuffer: the Animator PIC layout (a 32-byte header, a 768-byte palette of
// 6-bit components, 320 x 200 pixels) from the WorkBuffer's data offset on. The header is not read.
constexpr std::size_t intro_palette_at = archive::work_data_offset + 32;   // 41
constexpr std::size_t intro_pixels_at = archive::work_data_offset + 800;   // 809
constexpr std::size_t intro_pixel_bytes = display::mode_13h_bytes;
constexpr std::uint8_t white = 63;
constexpr std::uint8_t intro_ending_position = 3;

void write_shown_palette(Reader& r) {
    r.platform.dac_set_write_index(0);
    for (const std::uint8_t component : r.screen.display.shown_palette) r.platform.dac_write(component);
}

// White everywhere, then the pixels, all while the screen is off: no unfaded pixel is ever seen.
void show_picture_in_white(Reader& r) {
    const auto& work = r.archive.work_buffer;
    r.screen.display.shown_palette.fill(white);
    std::copy_n(work.begin() + intro_palette_at, r.music.intro_palette.size(), r.music.intro_palette.begin());
    display::screen_off(r.screen);
    // The write index starts at 63 and wraps from 255 to 0: 768 writes set all 256 entries.
    r.platform.dac_set_write_index(white);
    for (int i = 0; i < 768; ++i) r.platform.dac_write(white);
    std::copy_n(work.begin() + intro_pixels_at, intro_pixel_bytes, r.platform.video_window().begin());
    display::screen_on(r.screen);
}

// 64 steps, each one retrace: every component moves one step down towards its target and then stays
// (a target of 0 is reached at step 63), so none passes it.
void fade_in_from_white(Reader& r) {
    auto& shown = r.screen.display.shown_palette;
    const auto& target = r.music.intro_palette;
    for (int step = 0; step < 64; ++step) {
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (shown[i] > target[i]) --shown[i];
        }
        display::wait_retrace(r.screen);
        write_shown_palette(r);
    }
}

void fade_out_to_white(Reader& r) {
    auto& shown = r.screen.display.shown_palette;
    for (int step = 0; step < 64; ++step) {
        for (std::uint8_t& component : shown) {
            if (component != white) ++component;
        }
        display::wait_retrace(r.screen);
        write_shown_palette(r);
    }
}

// Until Esc is held down (the controller's last scan code is Esc's press code) or the intro module
// has begun its third song position. An Esc pressed and released before this wait does not count: the
// port then holds the release code.
void wait_for_esc_or_third_position(Reader& r) {
    for (;;) {
        if (r.platform.read_keyboard_port() == platform::scan_escape) return;
        if ((r.platform.player_position() & 0xFF) == intro_ending_position) return;
    }
}

}  // namespace

void play_intro(Reader& r) {
    if (!r.music.music_enabled) return;
    play_module(r, intro_module_file);
    r.platform.set_mode_13h();
    show_picture_in_white(r);
    fade_in_from_white(r);
    wait_for_esc_or_third_position(r);
    fade_out_to_white(r);
    stop_module(r);
}

}  // namespace vx::music
