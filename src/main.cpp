// The reader program: VORTAMELLIX #44 in a window (or, with no display, its text screens in the
// terminal). It reads the issue's tables from its own executable before anything is shown.
//
// The command line and the settings file only answer the start-up questions in advance (or offer last
// time's answers for Enter); the reader asks every question as before.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "archive/issue_file.h"
#include "archive/reader_marker.h"
#include "common/exit_codes.h"
#include "common/fatal_error.h"
#include "desktop/desktop_backend.h"
#include "desktop/reader_options.h"
#include "desktop/remembered_settings.h"
#include "desktop/start_plan.h"
#include "desktop/user_files.h"
#include "host/audio/desktop_module_player.h"
#include "host/command_line.h"
#include "host/own_executable.h"
#include "platform/platform.h"
#include "platform/signals.h"
#include "shell/reader.h"

namespace {

using namespace vx;

// vxtool pack takes only an executable that carries this marker as the reader of an issue.
[[gnu::used]] constexpr auto marker_of_the_reader = archive::reader_marker;

// A command line the reader cannot take: what is wrong, and where the options are explained.
int usage_error(std::string_view message) {
    std::fprintf(stderr, "RO#44.EXE: %.*s\nTry 'RO#44.EXE --help' for the options.\n", static_cast<int>(message.size()),
                 message.data());
    return exit_code::usage;
}

// The plain reader program, started without an issue appended to it.
int explain_the_reader_program() {
    std::fputs(
        "This is the VORTAMELLIX #44 reader program without an issue.\n"
        "An issue is this program with the issue's tables and archive appended to it:\n"
        "  vxtool new my-issue            a source folder to start from\n"
        "  vxtool pack my-issue -o RO#44.EXE\n"
        "  ./RO#44.EXE                    run in the issue's folder\n",
        stderr);
    return exit_code::usage;
}

// After the no-VGA message: one line on how to start the character reader it names. It lies beside
// the issue, in this folder or (for an installed issue, which runs through a link) beside the file
// the link names.
void point_to_the_character_reader() {
    namespace fs = std::filesystem;
    constexpr const char* name = "REVERORA.EXE";
    std::error_code error;
    std::string command = name;
    if (fs::exists(name, error)) {
        command = std::string("./") + name;
    } else if (const fs::path beside = fs::canonical(platform::own_executable(), error).parent_path() / name;
               !error && fs::exists(beside, error)) {
        command = beside.string();
    }
    std::fprintf(stderr, "Read the issue in this terminal with the character reader: %s\n", command.c_str());
}

// Reads the window, answers the questions and reads the issue; remembers the answers for next time.
int run(const platform::ReaderOptions& options, const data::IssueTables& tables) {
    platform::install_quit_signal_handlers();
    // Read before the window is made: it opens with last time's scaling unless --scaling says.
    const platform::RememberedSettings memory = platform::read_remembered_settings();
    std::unique_ptr<platform::Backend> backend;
    try {
        backend = platform::make_desktop_backend(platform::window_for(options, memory.settings));
    } catch (const platform::WindowSizeRefused& error) {
        return usage_error("--window " + options.window.value_or("") + ": " + error.what());
    }
    const std::vector<std::string> choices = backend->display_choices();
    platform::StartAnswers answers;
    try {
        answers = platform::start_answers_for(options, memory.settings, choices);
        // The outputs are looked for only when --sound names one.
        if (!options.sound_keys.empty()) platform::check_sound_keys(options, platform::desktop_sound_output_names());
    } catch (const platform::UsageError& error) {
        return usage_error(error.what());
    }
    int code = 0;
    {
        platform::Platform pc(*backend, nullptr);
        pc.set_start_answers(answers);
        code = run_reader(pc, tables);
        platform::remember_answers(memory, pc, *backend, choices, options.window_size);
    }
    // After the text screen's last words (shown as the platform goes), the way to the character
    // reader that its message names.
    if (code == exit_code::no_vga) point_to_the_character_reader();
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    platform::ReaderOptions options;
    try {
        options = platform::parse_reader_options(platform::command_line_arguments(argc, argv));
    } catch (const platform::UsageError& error) {
        return usage_error(error.what());
    }
    if (options.help) {
        std::fputs(platform::reader_usage(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("RO#44.EXE (VORTAMELLIX #44 reader) %s\n", VX_VERSION);
        return 0;
    }
    try {
        const std::filesystem::path self = platform::own_executable();
        const archive::IssueLayout layout = archive::read_issue_layout(archive::FileBytes(self));
        if (!layout.tables && layout.archive_length == 0) return explain_the_reader_program();
        return run(options, archive::read_issue_tables(self));
    } catch (const std::exception& error) {
        platform::report_reader_failure(archive::issue_file_name, error.what());
        return exit_code::fatal_error;
    }
}
