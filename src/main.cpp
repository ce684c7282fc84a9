// The reader program: VORTAMELLIX #44 in a window (or, with no display, its text screens in the
// terminal). It reads the issue's tables from its own executable before anything is shown.
//
// The command line and the settings file only answer the start-up questions in advance (or offer last
// time's answers for Enter); the reader asks every question as before.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/issue_file.h"
#include "archive/reader_marker.h"
#include "common/exit_codes.h"
#include "common/fatal_error.h"
#include "common/fatal_report.h"
#include "desktop/desktop_backend.h"
#include "desktop/reader_options.h"
#include "desktop/settings_file.h"
#include "platform/platform.h"
#include "platform/signals.h"
#include "shell/reader.h"

namespace {

// vxtool pack takes only an executable that carries this marker as the reader of an issue.
[[gnu::used]] constexpr auto marker_of_the_reader = vx::archive::reader_marker;

// The plain reader program, started without an issue appended to it.
int explain_the_reader_program() {
    std::fputs(
        "This is the VORTAMELLIX #44 reader program without an issue.\n"
        "An issue is this program with the issue's tables and archive appended to it:\n"
        "  vxtool new my-issue            a source folder to start from\n"
        "  vxtool pack my-issue -o RO#44.EXE\n"
        "  ./RO#44.EXE                    run in the issue's folder\n",
        stderr);
    return vx::exit_code::usage;
}

// Last time's answers, or none (with one line on standard error) when the file cannot be used.
struct Memory {
    std::optional<std::filesystem::path> path;
    vx::platform::Settings settings;
    bool usable = true;
};

Memory read_memory() {
    using namespace vx::platform;
    Memory memory;
    memory.path = settings_path(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    if (!memory.path) return memory;
    try {
        memory.settings = load_settings(*memory.path);
    } catch (const SettingsError& error) {
        std::fprintf(stderr, "RO#44.EXE: %s; the settings are ignored and the file is left as it is\n", error.what());
        memory.usable = false;
    }
    return memory;
}

void remember(const Memory& memory, const vx::platform::Platform& pc, const vx::platform::Backend& backend,
              const std::vector<std::string>& choices) {
    using namespace vx::platform;
    if (!memory.path || !memory.usable) return;
    Settings now = with_answers(memory.settings, pc.answered(), choices);
    if (const auto scaling = backend.picture_scaling()) now.scaling = scaling;
    if (now == memory.settings && std::filesystem::exists(*memory.path)) return;
    if (now == Settings{}) return;
    try {
        save_settings(*memory.path, now);
    } catch (const SettingsError& error) {
        std::fprintf(stderr, "RO#44.EXE: %s; the answers are not remembered\n", error.what());
    }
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
    } else if (const fs::path beside = fs::canonical("/proc/self/exe", error).parent_path() / name;
               !error && fs::exists(beside, error)) {
        command = beside.string();
    }
    std::fprintf(stderr, "Read the issue in this terminal with the character reader: %s\n", command.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vx;
    platform::ReaderOptions options;
    try {
        options = platform::parse_reader_options(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    } catch (const platform::UsageError& error) {
        std::fprintf(stderr, "RO#44.EXE: %s\nTry 'RO#44.EXE --help' for the options.\n", error.what());
        return exit_code::usage;
    }
    if (options.help) {
        std::fputs(platform::reader_usage(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("RO#44.EXE (VORTAMELLIX #44 reader) %s\n", VX_VERSION);
        return 0;
    }

    data::IssueTables tables;
    try {
        const archive::FileBytes self("/proc/self/exe");
        const archive::IssueLayout layout = archive::read_issue_layout(self);
        if (!layout.tables && layout.archive_length == 0) return explain_the_reader_program();
        tables = archive::read_issue_tables("/proc/self/exe");
    } catch (const FatalError& error) {
        report_fatal_error(archive::issue_file_name, error.what());
        return exit_code::fatal_error;
    }
    try {
        platform::install_quit_signal_handlers();
        // Read before the window is made: it opens with last time's scaling unless --scaling says.
        const Memory memory = read_memory();
        platform::WindowSettings window;
        if (const auto scaling = options.scaling ? options.scaling : memory.settings.scaling) window.scaling = *scaling;
        window.size = options.window_size;
        std::unique_ptr<platform::Backend> backend;
        try {
            backend = platform::make_desktop_backend(window);
        } catch (const platform::WindowSizeRefused& error) {
            std::fprintf(stderr, "RO#44.EXE: --window %s: %s\nTry 'RO#44.EXE --help' for the options.\n",
                         options.window->c_str(), error.what());
            return exit_code::usage;
        }
        const std::vector<std::string> choices = backend->display_choices();

        platform::StartAnswers answers;
        using platform::Question;
        using platform::index_of;
        try {
            answers.given[index_of(Question::display_choice)] = platform::display_key_for(options, choices);
        } catch (const platform::UsageError& error) {
            std::fprintf(stderr, "RO#44.EXE: %s\nTry 'RO#44.EXE --help' for the options.\n", error.what());
            return exit_code::usage;
        }
        if (options.music) answers.given[index_of(Question::music)] = *options.music ? 'i' : 'n';
        const Question sound_questions[] = {Question::sound_output, Question::replay_rate, Question::replay_style};
        for (std::size_t i = 0; i < options.sound_keys.size(); ++i) {
            answers.given[index_of(sound_questions[i])] = options.sound_keys[i];
        }
        answers.remembered = platform::remembered_keys(memory.settings, choices);

        int code = 0;
        {
            platform::Platform pc(*backend, nullptr);
            pc.set_start_answers(answers);
            code = run_reader(pc, tables);
            remember(memory, pc, *backend, choices);
        }
        // After the text screen's last words (shown as the platform goes), the way to the character
        // reader that its message names.
        if (code == exit_code::no_vga) point_to_the_character_reader();
        return code;
    } catch (const std::exception& error) {
        report_fatal_error(archive::issue_file_name, error.what());
        return exit_code::fatal_error;
    }
}
