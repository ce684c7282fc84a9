// The reader program: VORTAMELLIX #44 in a window (or, with no display, its text screens in the
// terminal). It reads the issue's tables from its own executable before anything is shown.
#include <cstdio>
#include <exception>

#include "archive/issue_file.h"
#include "platform/desktop/desktop_backend.h"
#include "platform/platform.h"
#include "platform/signals.h"
#include "shell/fatal_error.h"
#include "shell/reader.h"

int main() {
    using namespace vx;
    // The command line is ignored: every choice is made on the reader's own screens.
    data::IssueTables tables;
    try {
        tables = archive::read_issue_tables("/proc/self/exe");
    } catch (const FatalError& error) {
        std::fprintf(stderr, "RO#44.EXE: %s\n", error.what());
        return 3;
    }
    try {
        platform::install_quit_signal_handlers();
        const std::unique_ptr<platform::Backend> backend = platform::make_desktop_backend();
        platform::Platform pc(*backend, nullptr);
        return run_reader(pc, tables);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "RO#44.EXE: %s\n", error.what());
        return 3;
    }
}
