// The reader's entry point in a web page. The page has put the issue file into the in-memory file
// system as /issue/RO#44.EXE before it starts the program, and passes the name of the file it loaded
// as the first argument, the answers its URL gives after it; the program runs in that folder, as it does on a desktop, and reads its tables
// from the file there (a page has no /proc/self/exe). A fatal error is reported under the name of the
// file the page loaded, which is the one the user knows.
#include <cctype>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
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

// The page's URL options (?music=n&display=0), handed in as arguments NAME=KEY: the key each question
// gets when it asks, as the desktop's command-line answers are typed.
vx::platform::StartAnswers given_answers(int argc, char** argv) {
    using vx::platform::Question;
    constexpr std::pair<std::string_view, Question> names[] = {
        {"music", Question::music},           {"sound", Question::sound_output}, {"rate", Question::replay_rate},
        {"style", Question::replay_style}, {"display", Question::display_choice},
    };
    vx::platform::StartAnswers answers;
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const std::size_t equals = arg.find('=');
        bool taken = false;
        for (const auto& [name, question] : names) {
            if (equals == std::string_view::npos || arg.substr(0, equals) != name || arg.size() != equals + 2) continue;
            const auto key = static_cast<unsigned char>(arg[equals + 1]);
            if (!std::isalnum(key)) break;
            answers.given[vx::platform::index_of(question)] = key;
            taken = true;
        }
        if (!taken) std::fprintf(stderr, "RO#44.EXE: the page's option %.40s is not an answer (NAME=KEY)\n", argv[i]);
    }
    return answers;
}

int run(const std::string& loaded_name, const vx::platform::StartAnswers& answers) {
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
        pc.set_start_answers(answers);
        return run_reader(pc, tables, loaded_name, loaded_name);
    } catch (const std::exception& error) {
        report_fatal_error(loaded_name, naming_the_issue_file(error.what(), loaded_name));
        return exit_code::fatal_error;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int code = run(argc > 1 && argv[1][0] != '\0' ? argv[1] : vx::archive::issue_file_name, given_answers(argc, argv));
    vx::platform::web::tell_page_ended(code);
    return code;
}
