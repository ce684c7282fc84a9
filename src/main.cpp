// The reader program: VORTAMELLIX #44 in a window (or, with no display, its text screens in the
// terminal). It reads the issue's tables from its own executable before anything is shown.
#include <cstdio>
#include <exception>

#include "archive/issue_file.h"
#include "archive/reader_marker.h"
#include "common/exit_codes.h"
#include "common/fatal_error.h"
#include "platform/desktop/desktop_backend.h"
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
    return 2;
}

}  // namespace

int main() {
    using namespace vx;
    // The command line is ignored: every choice is made on the reader's own screens.
    data::IssueTables tables;
    try {
        const archive::FileBytes self("/proc/self/exe");
        const archive::IssueLayout layout = archive::read_issue_layout(self);
        if (!layout.tables && layout.archive_length == 0) return explain_the_reader_program();
        tables = archive::read_issue_tables("/proc/self/exe");
    } catch (const FatalError& error) {
        std::fprintf(stderr, "RO#44.EXE: %s\n", error.what());
        return exit_code::fatal_error;
    }
    try {
        platform::install_quit_signal_handlers();
        const std::unique_ptr<platform::Backend> backend = platform::make_desktop_backend();
        platform::Platform pc(*backend, nullptr);
        return run_reader(pc, tables);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "RO#44.EXE: %s\n", error.what());
        return exit_code::fatal_error;
    }
}
