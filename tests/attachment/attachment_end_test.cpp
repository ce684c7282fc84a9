// Ending the reader while the attached program runs: the window's close button or SIGTERM ends the
// program first (SIGTERM to its process group, SIGKILL when it ignores that) and then the reader, by
// its orderly way out.
#include <gtest/gtest.h>

#include <fstream>

#include <signal.h>

#include <cerrno>
#include <string>
#include <vector>

#include "attachment_fixture.h"
#include "support/vxplay_run.h"

namespace vx {
namespace {

using test::IssueFixture;

bool process_exists(const std::string& pid_text) {
    const pid_t pid = static_cast<pid_t>(std::stol(pid_text));
    return kill(pid, 0) == 0 || errno != ESRCH;
}

// Running: it exists and is no zombie waiting for a parent to reap it.
bool process_running(const std::string& pid_text) {
    std::ifstream stat("/proc/" + std::to_string(std::stol(pid_text)) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    const std::size_t after_name = line.rfind(')');
    return after_name != std::string::npos && after_name + 2 < line.size() && line[after_name + 2] != 'Z';
}

TEST(AttachmentEnd, TheProgramEndsFirstThenTheReaderTakesTheOrderlyWayOut) {
    struct Case {
        const char* name;
        const char* program;
        const char* script;             // after the click on the row
        const char* left_by_the_program; // the file its TERM trap writes, or nullptr
        int exit_code = 0;               // 143 = 128 + SIGTERM when the reader got the signal
    };
    const std::vector<Case> cases = {
        {"close, the program stops on SIGTERM",
         "trap 'echo TERM > got-term.txt; exit 0' TERM\necho $$ > pid.txt\nwhile :; do sleep 1; done\n",
         "frames 5\nclose\n", "got-term.txt"},
        {"close, the program ignores SIGTERM", "trap '' TERM\necho $$ > pid.txt\nwhile :; do sleep 1; done\n",
         "frames 5\nclose\n", nullptr},
        {"SIGTERM to the reader", "echo $$ > pid.txt\nkill -TERM $PPID\nwhile :; do sleep 1; done\n", "frames 100\n",
         nullptr, 143},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IssueFixture issue("attachment-end");
        test::write_attachment_issue(issue, "ENDLESS.RUN", test::sh_program(c.program));
        const auto result = test::run_vxplay(issue.folder(), std::string(test::open_menu) + test::click_attachment + c.script);
        EXPECT_EQ(result.exit_code, c.exit_code) << result.standard_error;

        const int run = test::trace_index(result, "run ENDLESS.RUN");
        const int stopped = test::trace_index(result, "run stopped", run);
        const int hide = test::trace_index(result, "mouse hide", stopped);
        ASSERT_GE(run, 0);
        EXPECT_GT(stopped, run);
        EXPECT_GT(hide, stopped);
        EXPECT_GT(test::trace_index(result, "exit " + std::to_string(c.exit_code), hide), hide);
        EXPECT_FALSE(test::traced(result, "run ended"));
        EXPECT_FALSE(test::traced(result, "module load RO#44_1.MOD"));

        const std::string pid = test::read_text(issue.folder() / "pid.txt");
        ASSERT_FALSE(pid.empty());
        EXPECT_FALSE(process_exists(pid));
        if (c.left_by_the_program != nullptr) {
            EXPECT_EQ(test::read_text(issue.folder() / c.left_by_the_program), "TERM\n");
        }
    }
}

// A child of the program that ignores SIGHUP and SIGTERM does not outlive it: neither when the program
// ends by itself, nor when the reader ends while the program runs.
TEST(AttachmentEnd, NothingOfTheProgramsGroupStaysBehind) {
    const std::string stubborn_child =
        "sh -c 'trap \"\" HUP TERM; echo $$ > child.txt; while :; do sleep 1; done' &\n"
        "while [ ! -s child.txt ]; do sleep 0.1; done\n";
    const struct {
        const char* name;
        std::string program;
        std::string script;
    } cases[] = {
        {"the program ends", stubborn_child + "exit 0\n", std::string(test::quit)},
        {"the reader is closed", stubborn_child + "while :; do sleep 1; done\n", "frames 30\nclose\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IssueFixture issue("attachment-group");
        test::write_attachment_issue(issue, "SPAWNER.RUN", test::sh_program(c.program));
        const auto result = test::run_vxplay(issue.folder(), std::string(test::open_menu) + test::click_attachment + c.script);
        EXPECT_EQ(result.exit_code, 0) << result.standard_error;
        const std::string child = test::read_text(issue.folder() / "child.txt");
        ASSERT_FALSE(child.empty());
        const bool alive = process_running(child);
        if (alive) kill(static_cast<pid_t>(std::stol(child)), SIGKILL);
        EXPECT_FALSE(alive) << "the program's child " << child << " outlived it";
    }
}

}  // namespace
}  // namespace vx
