#include <algorithm>
#include <optional>
#include <string>

#include "archive/archive.h"
#include "common/fatal_error.h"
#include "rules/attachment.h"
#include "rules/titles.h"
#include "display/screen.h"
#include "music/music.h"
#include "shell/menu.h"
#include "shell/pointer_input.h"
#include "shell/reader.h"
#include "shell/startup.h"
#include "viewers/attachment.h"
#include "viewers/picture_viewer.h"
#include "viewers/save_mode.h"
#include "viewers/text_reader.h"

namespace vx::shell {

namespace {

void save_cursor_position(Reader& r) {
    r.shell.saved_cursor_x = r.screen.cursor.cursor_x;
    r.shell.saved_cursor_y = r.screen.cursor.cursor_y;
}

// Mouse function 4 with the saved position: the cursor reappears where the row was clicked.
void restore_cursor_position(Reader& r) {
    r.platform.mouse_set_position(2 * r.shell.saved_cursor_x, 2 * r.shell.saved_cursor_y);
}

// A foreign issue file may give the attachment a name that is not sound; then nothing is written or run.
void run_attachment_row(Reader& r, const data::MenuEntry& entry) {
    if (const std::optional<std::string> refusal = rules::attachment_refusal(entry)) throw FatalError(*refusal);
    std::copy_n(entry.title.begin(), rules::attachment_name_length, r.shell.attachment_name.begin());
    r.shell.attachment_name[rules::attachment_name_length] = 0;
    r.shell.command_tail = rules::attachment_command_tail(entry);
    save_cursor_position(r);
    archive::extract_to_file(r.archive, entry.offset, attachment_file_name(r), platform::FileMode::executable);
    viewers::run_attachment(r);
    r.platform.set_display_mode(2);
    init_mouse(r);
    show_menu(r);
    restore_cursor_position(r);
}

void row_action(Reader& r, int row) {
    const data::MenuEntry& entry = r.issue.menu_table[entry_index(r, row)];
    switch (entry.kind) {
        case data::kind_article:
            archive::extract_to_buffer(r.archive, entry.offset);
            viewers::show_article(r);
            break;
        case data::kind_picture:
            save_cursor_position(r);
            r.platform.set_shown_picture(rules::trimmed_title_glyphs(entry));
            viewers::show_picture(r, entry.offset);
            restore_cursor_position(r);
            break;
        case data::kind_attachment: run_attachment_row(r, entry); break;
        default: break;  // inert, and any unknown kind
    }
}

}  // namespace

std::string attachment_file_name(const Reader& r) {
    data::MenuEntry entry;
    std::copy_n(r.shell.attachment_name.begin(), rules::attachment_name_length, entry.title.begin());
    return rules::attachment_file_name(entry);
}

void main_loop(Reader& r) {
    for (;;) {
        const InputCode code = wait_click(r);
        if (is_menu_row(code)) {
            row_action(r, menu_row_of(code));
            continue;
        }
        switch (code) {
            case button_left_arrow:
            case button_right_arrow: turn_menu_page(r, code); break;
            case button_headphones:
                music::music_menu(r);
                show_menu(r);
                break;
            case button_floppy_disk: viewers::save_mode(r); break;
            case button_dos: leave_program(r);  // never returns: nothing falls through to the credits
            case button_credits:
                show_credits(r);
                show_menu(r);
                break;
            default: break;  // the up arrow and no hit
        }
    }
}

}  // namespace vx::shell
