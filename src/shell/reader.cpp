#include "shell/reader.h"

#include <cstdio>
#include <memory>
#include <string>

#include "archive/archive.h"
#include "common/exit_codes.h"
#include "common/fatal_error.h"
#include "common/fatal_report.h"
#include "data/menu_palette.h"
#include "data/printable_text.h"
#include "music/music.h"
#include "shell/pointer_input.h"
#include "rules/menu_rows.h"
#include "shell/blob_description.h"
#include "shell/startup.h"

namespace vx {

std::string naming_the_issue_file(std::string_view message, std::string_view issue_name) {
    const std::string prefix = std::string(archive::issue_file_name) + ": ";
    if (!message.starts_with(prefix)) return std::string(message);
    return std::string(issue_name) + ": " + std::string(message.substr(prefix.size()));
}

Reader::Reader(platform::Platform& pc, const data::IssueTables& tables) : platform(pc), issue(tables), screen(pc), archive(pc, tables) {
    screen.display.menu_palette = data::built_in_menu_palette();
    static_assert(rules::menu_header_text.size() + 1 == std::tuple_size_v<decltype(shell.menu_header)>);
    std::copy(rules::menu_header_text.begin(), rules::menu_header_text.end(), shell.menu_header.begin());
    shell.command_tail[0] = 31;
}

int run_reader(platform::Platform& pc, const data::IssueTables& tables, std::string_view program_name,
               std::string_view issue_name) {
    // The reader's state holds 64 KB buffers: keep it off the stack.
    const auto reader = std::make_unique<Reader>(pc, tables);
    Reader& r = *reader;
    // Keys and the wheel click where these screens take clicks.
    pc.set_key_click_map(shell::key_click_map());
    try {
        try {
            shell::start_up(r);
            shell::main_loop(r);
        } catch (const archive::DamagedBlob& damage) {
            // Named as the user knows it, the offset after it for experts.
            const std::string message = std::string(issue_name) + ": " +
                                        data::printable(shell::blob_description(tables, damage.offset)) +
                                        " is damaged (" + data::printable(damage.what()) +
                                        "); a fresh copy of the issue file mends it";
            pc.report_error(fatal_error_line(program_name, message));
            shell::leave_program(r, exit_code::fatal_error);
        } catch (const FatalError& error) {
            // A fatal error still takes the orderly way out, but it says what failed: one line, with
            // the program's name once and the issue's bytes escaped, written when the backend has
            // shown its last screen (so no screen restore wipes it).
            pc.report_error(fatal_error_line(program_name, data::printable(naming_the_issue_file(error.what(), issue_name))));
            shell::leave_program(r, exit_code::fatal_error);
        } catch (const platform::CloseRequested&) {
            if (r.shell.graphics_phase) shell::leave_program(r);
            // Closed during the intro: its music stops and the screen goes back to text mode, as at
            // every other end; in the text phase there is nothing to undo.
            if (pc.vga().mode() != platform::VideoMode::text_80x25) {
                music::stop_module(r);
                pc.set_text_mode();
            }
            pc.exit_process(exit_code::quit);
        }
    } catch (const platform::ProcessExit& exit) {
        return exit.code;
    }
    return 0;
}

}  // namespace vx
