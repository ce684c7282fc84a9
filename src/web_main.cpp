// The reader's entry point in a web page. The page has put the issue file into the in-memory file
// system as /issue/RO#44.EXE before it starts the program, and passes the name of the file it loaded
// as the one argument; the program runs in that folder, as it does on a desktop, and reads its tables
// from the file there (a page has no /proc/self/exe). A fatal error is reported under the name of the
// file the page loaded, which is the one the user knows.
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "archive/archive.h"
#include "archive/issue_file.h"
#include "backends/web/web_backend.h"
#include "common/exit_codes.h"
#include "common/fatal_error.h"
#include "common/fatal_report.h"
#include "platform/platform.h"
#include "shell/reader.h"

namespace {

int run(const std::string& loaded_name) {
    using namespace vx;
    std::error_code folder_error;
    std::filesystem::current_path("/issue", folder_error);
    if (folder_error) {
        report_fatal_error(loaded_name, "the page gave no issue folder");
        return exit_code::fatal_error;
    }
    try {
        const data::IssueTables tables = archive::read_issue_tables(archive::issue_file_name);
        platform::web::WebBackend backend;
        platform::Platform pc(backend, &backend);
        return run_reader(pc, tables, loaded_name, loaded_name);
    } catch (const std::exception& error) {
        report_fatal_error(loaded_name, naming_the_issue_file(error.what(), loaded_name));
        return exit_code::fatal_error;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int code = run(argc > 1 && argv[1][0] != '\0' ? argv[1] : vx::archive::issue_file_name);
    vx::platform::web::tell_page_ended(code);
    return code;
}
