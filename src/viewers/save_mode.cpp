#include "viewers/save_mode.h"

#include <optional>
#include <string>

#include "archive/archive.h"
#include "data/cursor_images.h"
#include "display/cursor.h"
#include "display/screen.h"
#include "rules/save_names.h"
#include "shell/menu.h"
#include "shell/pointer_input.h"
#include "shell/reader.h"

namespace vx::viewers {

namespace {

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
    // Inert rows and the attachment have no save name and are not saved.
    if (const std::optional<std::string> name = rules::save_file_name(menu_entry.kind, entry)) {
        archive::extract_to_file(r.archive, menu_entry.offset, *name);
        r.platform.report_saved_file(*name);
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
