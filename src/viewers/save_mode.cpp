#include "viewers/save_mode.h"

#include <string>

#include "archive/archive.h"
#include "data/cursor_images.h"
#include "display/cursor.h"
#include "display/screen.h"
#include "shell/menu.h"
#include "shell/pointer_input.h"
#include "shell/reader.h"

namespace vx::viewers {

namespace {

constexpr std::size_t text_number_at = 9;     // "VX44TEXT.000": the extension's three digits
constexpr std::size_t picture_number_at = 5;  // "VX44G000.PCX": the three digits after the G

// The entry number as three decimal digits, with leading zeros, at `at` in the template.
void write_entry_number(std::array<char, 13>& name, std::size_t at, std::size_t entry) {
    name[at] = static_cast<char>('0' + entry / 100);
    name[at + 1] = static_cast<char>('0' + entry / 10 % 10);
    name[at + 2] = static_cast<char>('0' + entry % 10);
}

std::string as_file_name(const std::array<char, 13>& name) { return std::string(name.data()); }

// Moving the mouse one pixel to the left makes poll_cursor redraw the cursor at once, now with the new
// image. At x 0 the driver's range holds the position, so the image changes only at the next move.
void switch_cursor_image(Reader& r, const display::CursorImage& image) {
    r.screen.cursor.cursor_image = &image;
    r.platform.mouse_set_position(2 * r.screen.cursor.cursor_x - 1, 2 * r.screen.cursor.cursor_y);
    display::poll_cursor(r.screen);
    display::retrace_delay(r.screen);
}

void save_row(Reader& r, int row) {
    const std::size_t entry = shell::entry_index(r, row);
    const data::MenuEntry& menu_entry = r.issue.menu_table[entry];
    switch (menu_entry.kind) {
        case data::kind_article:
            write_entry_number(r.save.text_file_name, text_number_at, entry);
            archive::extract_to_file(r.archive, menu_entry.offset, as_file_name(r.save.text_file_name));
            r.platform.report_saved_file(as_file_name(r.save.text_file_name));
            break;
        case data::kind_picture:
            write_entry_number(r.save.picture_file_name, picture_number_at, entry);
            archive::extract_to_file(r.archive, menu_entry.offset, as_file_name(r.save.picture_file_name));
            r.platform.report_saved_file(as_file_name(r.save.picture_file_name));
            break;
        default: break;  // inert rows and the attachment are not saved
    }
}

}  // namespace

void save_mode(Reader& r) {
    switch_cursor_image(r, data::disk_image);
    for (;;) {
        const shell::InputCode code = shell::wait_click(r);
        if (shell::is_menu_row(code)) {
            save_row(r, shell::menu_row_of(code));
            continue;
        }
        if (shell::turn_menu_page(r, code)) continue;
        if (code == shell::button_floppy_disk) break;
        // Every other button is ignored: in particular the program cannot be ended from save mode.
    }
    switch_cursor_image(r, data::arrow_image);
}

}  // namespace vx::viewers
