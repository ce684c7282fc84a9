// The reader's entry point in a web page. The page has put the issue file into the in-memory file
// system as /issue/RO#44.EXE before it starts the program; the program runs in that folder, as it does
// on a desktop, and reads its tables from the file there (a page has no /proc/self/exe).
#include <cstdio>
#include <exception>
#include <filesystem>
#include <system_error>

#include "archive/archive.h"
#include "archive/issue_file.h"
#include "backends/web/web_backend.h"
#include "common/exit_codes.h"
#include "common/fatal_error.h"
#include "platform/platform.h"
#include "shell/reader.h"

namespace {

int run() {
    using namespace vx;
    std::error_code folder_error;
    std::filesystem::current_path("/issue", folder_error);
    if (folder_error) {
        std::fprintf(stderr, "RO#44.EXE: the page gave no issue folder\n");
        return vx::exit_code::fatal_error;
    }
    data::IssueTables tables;
    try {
        tables = archive::read_issue_tables(archive::issue_file_name);
    } catch (const FatalError& error) {
        std::fprintf(stderr, "RO#44.EXE: %s\n", error.what());
        return exit_code::fatal_error;
    }
    try {
        platform::web::WebBackend backend;
        platform::Platform pc(backend, &backend);
        return run_reader(pc, tables);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "RO#44.EXE: %s\n", error.what());
        return exit_code::fatal_error;
    }
}

}  // namespace

int main() {
    const int code = run();
    vx::platform::web::tell_page_ended(code);
    return code;
}
