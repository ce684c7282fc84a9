#include <algorithm>
#include <string>
#include <string_view>

#include "archive/archive.h"
#include "archive/file_names.h"
#include "common/fatal_error.h"
#include "data/code_page.h"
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

// The title as the user reads it in the menu (its glyphs), for messages.
std::string shown_title(const data::MenuEntry& entry) {
    std::string_view title(reinterpret_cast<const char*>(entry.title.data()), data::title_length);
    while (!title.empty() && title.back() == ' ') title.remove_suffix(1);
    return data::to_utf8(title);
}

// The one rule for the attachment: the title's first word is both the file written and the program
// started (its further words are the program's arguments), and it must be a plain 8.3 name that is
// none of the reader's own files. A foreign issue file may break it; then nothing is written or run.
void check_attachment_name(const data::MenuEntry& entry) {
    std::string_view title(reinterpret_cast<const char*>(entry.title.data()), data::title_length);
    const std::string_view first_word = title.substr(0, title.find(' '));
    if (const auto problem = archive::attachment_name_problem(first_word)) {
        throw FatalError("the attachment '" + shown_title(entry) + "' is not started: its name '" +
                         data::to_utf8(first_word) + "' " + *problem + " (blob at archive offset " +
                         std::to_string(entry.offset) + ")");
    }
}

void run_attachment_row(Reader& r, const data::MenuEntry& entry) {
    check_attachment_name(entry);
    std::copy_n(entry.title.begin(), 12, r.shell.attachment_name.begin());
    r.shell.attachment_name[12] = 0;
    r.shell.command_tail[0] = 31;
    std::copy_n(entry.title.begin(), 31, r.shell.command_tail.begin() + 1);
    r.shell.command_tail[32] = '\r';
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
            viewers::show_picture(r, entry.offset);
            restore_cursor_position(r);
            break;
        case data::kind_attachment: run_attachment_row(r, entry); break;
        default: break;  // inert, and any unknown kind
    }
}

}  // namespace

std::string attachment_file_name(const Reader& r) {
    // The first 12 title characters up to the first blank: the same word the command line starts with.
    std::string name(reinterpret_cast<const char*>(r.shell.attachment_name.data()));
    return name.substr(0, name.find(' '));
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
