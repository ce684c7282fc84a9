#include "shell/startup.h"

#include <filesystem>
#include <string>
#include <string_view>

#include "archive/archive.h"
#include "common/exit_codes.h"
#include "common/fatal_error.h"
#include "data/messages.h"
#include "display/screen.h"
#include "host/atomic_file.h"
#include "music/music.h"
#include "rules/attachment.h"
#include "rules/file_names.h"
#include "shell/reader.h"
#include "viewers/picture_viewer.h"

namespace vx::shell {

namespace {

void print_dos(Reader& r, const std::string& text) { r.platform.dos_print(text + "$"); }

// The reader reads its archive as RO#44.EXE of the current folder at every extraction: started from
// anywhere else it would ask its questions and then fail, so that is found out first.
void check_issue_in_folder() {
    std::error_code error;
    if (std::filesystem::is_regular_file(archive::issue_file_name, error)) return;
    const std::string folder = std::filesystem::current_path(error).string();
    throw FatalError("the issue file " + std::string(archive::issue_file_name) + " is not in the current folder (" +
                     folder + "): start the reader from the folder that holds the issue, or with the vortamellix44 "
                     "launcher");
}

// The names the reader writes in its folder: its three modules, the saved entries, and the issue's
// attachments under the first word of their titles.
bool is_written_by_reader(const Reader& r, std::string_view name) {
    // The issue file and the character reader are among the reader's names, but it never writes them.
    if (rules::is_reader_file_name(name)) return name != archive::issue_file_name && name != "REVERORA.EXE";
    for (const data::MenuEntry& entry : r.issue.menu_table) {
        if (entry.kind == data::kind_attachment && rules::attachment_file_name(entry) == name) return true;
    }
    return false;
}

}  // namespace

void leave_program(Reader& r, int code) {
    r.platform.mouse_hide();
    display::use_menu_palette(r.screen);
    display::fade_out(r.screen);
    music::stop_module(r);
    r.platform.set_text_mode();
    r.platform.exit_process(code);
}

void init_mouse(Reader& r) {
    if (!r.platform.mouse_reset()) {
        print_dos(r, "\r\n" + std::string(data::no_mouse_message.view()) + "\r\n" +
                         std::string(data::use_microsoft_mouse_message.view()));
        r.platform.bios_read_key();
        leave_program(r);
    }
    r.platform.mouse_show();
    r.platform.mouse_set_horizontal_range(0, display::mouse_range_right);
    r.platform.mouse_set_vertical_range(0, display::mouse_range_bottom);
}

void check_vga(Reader& r) {
    if (r.platform.query_display_combination()) return;
    print_dos(r, "\r\n" + std::string(data::no_vga_message.view()) + "\r\n" +
                     std::string(data::text_reader_hint_message.view()) + "\r\n");
    r.platform.exit_process(exit_code::no_vga);
}

void start_up(Reader& r) {
    check_issue_in_folder();
    // What a killed reader left half-written in its folder goes first, and only that.
    platform::remove_stale_temporaries(".", [&](std::string_view name) { return is_written_by_reader(r, name); });
    // The DOS memory-block steps of the original have no counterpart here.
    music::ask_music(r);
    music::unpack_music(r);
    check_vga(r);
    r.platform.choose_display_card();
    music::play_intro(r);
    r.platform.set_display_mode(2);
    r.shell.graphics_phase = true;
    init_mouse(r);
    music::play_module(r, music::module_1_file);
    viewers::show_title_picture(r);
}

}  // namespace vx::shell
