// The music question, and starting and stopping a module through the module-player kit.
#include <string>

#include "common/fatal_error.h"
#include "data/music_setup_screen.h"
#include "display/screen.h"
#include "music/music.h"
#include "shell/reader.h"

namespace vx::music {

namespace {

// The program's full volume: 63, not the player's own starting value 64.
constexpr std::uint16_t full_volume = 63;

constexpr int frame_left = 14;   // column of the frame's left edge
constexpr int frame_width = 49;  // characters between its edges

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

std::string frame_edge(char left, char right) {
    return blanks(frame_left) + left + std::string(frame_width, data::box_horizontal) + right;
}

// A frame row with `text` from `column` on.
std::string frame_row(std::string_view text, int column) {
    const int before = column - frame_left - 1;
    const int after = frame_width - before - static_cast<int>(text.size());
    return blanks(frame_left) + data::box_vertical + blanks(before) + std::string(text) + blanks(after) +
           data::box_vertical;
}

// Rows 0 to 10 of the text screen, each ended by CR LF except the prompt, which ends with a CR only:
// the cursor rests at the start of the prompt's row.
std::string setup_screen() {
    const std::string line_end = "\r\n";
    return frame_edge(data::box_top_left, data::box_top_right) + line_end +
           frame_row(data::setup_magazine_title.view(), 31) + line_end +  //
           frame_row(data::setup_title.view(), 36) + line_end +           //
           frame_edge(data::box_bottom_left, data::box_bottom_right) + line_end +  //
           line_end +                                                     //
           std::string(data::setup_warning_heading.view()) + line_end +  //
           line_end +                                                     //
           std::string(data::setup_warning.view()) + line_end +          //
           line_end + line_end +                                          //
           std::string(data::music_question.view()) + "\r";
}

}  // namespace

void ask_music(Reader& r) {
    r.platform.set_text_mode();
    r.platform.dos_print(setup_screen() + "$");
    for (;;) {
        const std::uint8_t key = r.platform.bios_read_key();
        if (key == 'i' || key == 'I') {
            r.music.music_enabled = true;
            r.platform.set_text_mode();
            r.platform.player_setup();
            return;
        }
        if (key == 'n' || key == 'N') {
            // The setup screen stays until the next step clears it.
            r.music.music_enabled = false;
            return;
        }
    }
}

void play_module(Reader& r, const std::string& name) {
    if (!r.music.music_enabled) return;
    r.platform.player_prepare();
    if (!r.platform.player_load(name)) throw FatalError(name + ": the module cannot be loaded");
    r.platform.player_volume(full_volume);
    r.platform.player_start();
}

void stop_module(Reader& r) {
    if (!r.music.music_enabled) return;
    // 63 volume writes, each followed by one retrace wait; 0 is never written: the volume stays at 1
    // until the next play_module.
    for (std::uint16_t volume = full_volume; volume >= 1; --volume) {
        r.platform.player_volume(volume);
        display::wait_retrace(r.screen);
    }
    r.platform.player_stop();
    r.platform.player_release();
}

}  // namespace vx::music
