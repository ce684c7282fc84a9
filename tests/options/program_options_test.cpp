// The programs' command lines as a user meets them: --help and --version answer before anything else,
// a wrong option is exit code 2 with a hint; and the reader's memory of its answers, on a terminal.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/issue_fixture.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    int exit_code = -1;
    std::string out;  // standard output and standard error, or the terminal's output
};

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The child's side: no display (the reader then uses the terminal), the settings under `config`.
void prepare_child(const fs::path& folder, const fs::path& config) {
    if (chdir(folder.c_str()) != 0) _exit(126);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
}

int wait_for(pid_t pid, std::chrono::seconds patience = std::chrono::seconds(10)) {
    const auto give_up = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < give_up) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        usleep(10'000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

// Runs `args` in `folder` with standard input /dev/null, output collected.
ProgramRun run(const fs::path& folder, const std::vector<std::string>& args, const fs::path& config = "/nonexistent") {
    const fs::path output = folder / "output.txt";
    const pid_t pid = fork();
    if (pid == 0) {
        prepare_child(folder, config);
        const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int nothing = open("/dev/null", O_RDONLY);
        dup2(nothing, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    ProgramRun r;
    r.exit_code = wait_for(pid);
    r.out = read_file(output);
    return r;
}

class ProgramOptions : public testing::Test {
protected:
    void SetUp() override {
        issue_.write();
        // The fixture's issue behind the reader program instead of vxplay.
        const std::string fixture = read_file(issue_.issue_file());
        const std::size_t vxplay_size = fs::file_size(VX_VXPLAY_PATH);
        ASSERT_GT(fixture.size(), vxplay_size);
        std::ofstream(issue_.issue_file(), std::ios::binary | std::ios::trunc)
            << read_file(VX_VXREADER_PATH) << fixture.substr(vxplay_size);
        reader_ = issue_.issue_file().string();
        fs::permissions(reader_, fs::perms::owner_exec, fs::perm_options::add);
    }
    // A folder for each test: ctest runs them side by side.
    test::IssueFixture issue_{std::string("options-") + testing::UnitTest::GetInstance()->current_test_info()->name()};
    std::string reader_;
};

TEST_F(ProgramOptions, HelpAndVersionAnswerFirstAndExitZero) {
    const std::string programs[] = {reader_, VX_VXPLAY_PATH, VX_VXTOOL_PATH};
    for (const std::string& program : programs) {
        const ProgramRun help = run(issue_.folder(), {program, "--help"});
        EXPECT_EQ(help.exit_code, 0) << program << help.out;
        EXPECT_NE(help.out.find("sage"), std::string::npos) << program;  // "Usage" or "usage"
        const ProgramRun version = run(issue_.folder(), {program, "--version"});
        EXPECT_EQ(version.exit_code, 0) << program << version.out;
        EXPECT_NE(version.out.find(VX_VERSION_EXPECTED), std::string::npos) << program << version.out;
        EXPECT_EQ(version.out.find('\n'), version.out.size() - 1) << program << version.out;  // one line
    }
    // The reader started nothing: no module files were written.
    EXPECT_FALSE(fs::exists(issue_.folder() / "KALVORIN.MOD"));
    // The reader's help lists the keys.
    const ProgramRun help = run(issue_.folder(), {reader_, "--help"});
    for (const char* key : {"PgDn", "PgUp", "Esc", "Backspace", "wheel", "Enter", "Tab", "--no-music", "--display", "F12",
                            "Ctrl+F5", "Ctrl+C", "Ctrl+Shift+C"}) {
        EXPECT_NE(help.out.find(key), std::string::npos) << key;
    }
}

TEST_F(ProgramOptions, UnknownOptionIsExitCodeTwoWithAHint) {
    const ProgramRun reader = run(issue_.folder(), {reader_, "--bogus"});
    EXPECT_EQ(reader.exit_code, 2);
    EXPECT_NE(reader.out.find("--bogus"), std::string::npos);
    EXPECT_NE(reader.out.find("--help"), std::string::npos);
    EXPECT_FALSE(fs::exists(issue_.folder() / "KALVORIN.MOD"));
    EXPECT_EQ(run(issue_.folder(), {reader_, "--display", "Q"}).exit_code, 2);
    // A window smaller than the smallest: refused before anything starts.
    const ProgramRun small = run(issue_.folder(), {reader_, "--window", "300x200"});
    EXPECT_EQ(small.exit_code, 2);
    EXPECT_NE(small.out.find("320x240"), std::string::npos) << small.out;
    EXPECT_NE(small.out.find("--help"), std::string::npos) << small.out;
    // Without a display there is no window to size: said before any question.
    const ProgramRun absent = run(issue_.folder(), {reader_, "--window", "1000x700"});
    EXPECT_EQ(absent.exit_code, 2);
    EXPECT_NE(absent.out.find("1000x700"), std::string::npos);
    // A sound key the set-up does not take is refused as a display key is: no machine lists seven
    // outputs here, and no set-up offers a ninth replay rate.
    for (const char* keys : {"7", "1,9", "1,1,8"}) {
        const ProgramRun sound = run(issue_.folder(), {reader_, "--music", "--sound", keys}, issue_.folder() / "config");
        EXPECT_EQ(sound.exit_code, 2) << keys << sound.out;
        EXPECT_NE(sound.out.find("--sound"), std::string::npos) << sound.out;
        EXPECT_NE(sound.out.find("--help"), std::string::npos) << sound.out;
        EXPECT_EQ(sound.out.find("Akarsz"), std::string::npos) << "refused before the first question: " << sound.out;
    }
    EXPECT_FALSE(fs::exists(issue_.folder() / "config" / "vortamellix44" / "settings")) << "nothing remembered";
    EXPECT_EQ(run(issue_.folder(), {VX_VXPLAY_PATH, "--bogus"}).exit_code, 2);
    EXPECT_EQ(run(issue_.folder(), {VX_VXTOOL_PATH, "--bogus"}).exit_code, 2);
}

// Without a display the run goes: the music question, the unpacking, the VGA check's message and exit
// code 1. So an answered music question is a run that ends by itself.
constexpr const char* vga_message = "VGA";

TEST_F(ProgramOptions, NoMusicAnswersTheQuestionAndIsRemembered) {
    const fs::path config = issue_.folder() / "config";
    const ProgramRun first = run(issue_.folder(), {reader_, "--no-music"}, config);
    EXPECT_EQ(first.exit_code, 1) << first.out;
    EXPECT_NE(first.out.find(vga_message), std::string::npos);
    const std::string settings = read_file(config / "vortamellix44" / "settings");
    EXPECT_NE(settings.find("\nmusic = no\n"), std::string::npos) << settings;
}

// The reader on a pseudo-terminal: Enter at the music question.
class ReaderOnPty : public ProgramOptions {
protected:
    ProgramRun enter_at_the_question(const fs::path& config) {
        int master = -1, slave = -1;
        EXPECT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            setsid();
            ioctl(slave, TIOCSCTTY, 0);
            prepare_child(issue_.folder(), config);
            dup2(slave, STDIN_FILENO);
            dup2(slave, STDOUT_FILENO);
            dup2(slave, STDERR_FILENO);
            close(master);
            close(slave);
            execl(reader_.c_str(), reader_.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(slave);
        ProgramRun r;
        auto read_until = [&](const std::string& needle) {
            const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (r.out.find(needle) == std::string::npos && std::chrono::steady_clock::now() < give_up) {
                pollfd ready{master, POLLIN, 0};
                if (poll(&ready, 1, 50) <= 0) continue;
                char buffer[512];
                const ssize_t got = read(master, buffer, sizeof buffer);
                if (got <= 0) break;
                r.out.append(buffer, static_cast<std::size_t>(got));
            }
        };
        read_until("(I/N)");
        EXPECT_NE(r.out.find("(I/N)"), std::string::npos) << "the question is asked as ever";
        usleep(200'000);  // the question waits for its key
        EXPECT_EQ(write(master, "\r", 1), 1);
        read_until(vga_message);
        usleep(300'000);
        if (waitpid(pid, nullptr, WNOHANG) == 0) {
            kill(pid, SIGTERM);  // still waiting: Enter was no answer
            r.exit_code = -2;
            waitpid(pid, nullptr, 0);
        } else {
            r.exit_code = 1;
            if (r.out.find(vga_message) == std::string::npos) r.exit_code = -3;
        }
        close(master);
        return r;
    }
};

TEST_F(ReaderOnPty, EnterTakesTheRememberedAnswer) {
    const fs::path config = issue_.folder() / "config";
    fs::create_directories(config / "vortamellix44");
    std::ofstream(config / "vortamellix44" / "settings") << "music = no\n";
    const ProgramRun r = enter_at_the_question(config);
    EXPECT_EQ(r.exit_code, 1) << r.out;
}

TEST_F(ReaderOnPty, WithNothingRememberedEnterIsNoAnswer) {
    const ProgramRun r = enter_at_the_question(issue_.folder() / "fresh-config");
    EXPECT_EQ(r.exit_code, -2) << r.out;
    EXPECT_FALSE(fs::exists(issue_.folder() / "fresh-config" / "vortamellix44" / "settings"));
}

TEST_F(ProgramOptions, BrokenSettingsAreReportedOnceIgnoredAndLeftAlone) {
    const fs::path config = issue_.folder() / "config";
    fs::create_directories(config / "vortamellix44");
    const fs::path file = config / "vortamellix44" / "settings";
    std::ofstream(file) << "music = maybe\n";
    const ProgramRun r = run(issue_.folder(), {reader_, "--no-music"}, config);
    EXPECT_EQ(r.exit_code, 1) << r.out;
    const std::size_t at = r.out.find(file.string() + ":1:");
    ASSERT_NE(at, std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(file.string(), at + 1), std::string::npos) << "reported once";
    EXPECT_EQ(read_file(file), "music = maybe\n");
    // Unreadable: a folder in its place. Still not fatal.
    fs::remove(file);
    fs::create_directories(file);
    const ProgramRun folder = run(issue_.folder(), {reader_, "--no-music"}, config);
    EXPECT_EQ(folder.exit_code, 1) << folder.out;
    EXPECT_NE(folder.out.find(file.string()), std::string::npos) << folder.out;
}

}  // namespace
}  // namespace vx
