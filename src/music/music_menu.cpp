// The music menu: music off, module 1 or module 2, until the headphones button is clicked again.
#include "display/text.h"
#include "music/music.h"
#include "shell/menu.h"
#include "shell/pointer_input.h"
#include "shell/reader.h"

namespace vx::music {

namespace {

constexpr int box_column = 8;
constexpr int box_first_row = 5;

// The three lines react through the left menu column's hit area (text columns 4 to 35): rows 4, 5, 6
// of that column are text rows 11, 12, 13 of the box.
constexpr shell::InputCode off_line = shell::menu_row_code(4);
constexpr shell::InputCode module_1_line = shell::menu_row_code(5);
constexpr shell::InputCode module_2_line = shell::menu_row_code(6);

void switch_to(Reader& r, const char* module_file) {
    if (r.music.music_playing) stop_module(r);
    play_module(r, module_file);
    r.music.music_playing = true;
}

}  // namespace

void music_menu(Reader& r) {
    shell::show_frame(r);
    for (std::size_t k = 0; k < r.issue.music_menu_box.size(); ++k) {
        display::draw_text(r.screen, display::text_colour, box_column, box_first_row + static_cast<int>(k), r.issue.music_menu_box[k].data());
    }
    // The row keys stop at the three lines only, not at the rows of the menu page behind the box.
    platform::KeyRows lines;
    for (const shell::InputCode line : {off_line, module_1_line, module_2_line}) lines.set(static_cast<std::size_t>(shell::menu_row_of(line)));
    r.platform.set_key_rows(lines);
    // The box is never redrawn and no line is highlighted; a held button repeats its line's action.
    for (;;) {
        switch (shell::wait_click(r)) {
            case off_line:
                if (r.music.music_playing) {
                    stop_module(r);
                    r.music.music_playing = false;
                }
                break;
            case module_1_line: switch_to(r, module_1_file); break;
            case module_2_line: switch_to(r, module_2_file); break;
            case shell::button_headphones: return;
            default: break;  // everything else, the quit button too
        }
    }
}

}  // namespace vx::music
