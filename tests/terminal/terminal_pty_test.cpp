// The terminal backend as a user meets it: the probe program runs on a pseudo-terminal, its text
// screen is read back from the terminal's output, keys are typed into it, and its exit code says
// which key the program received. Also without any terminal (output a pipe, input a pipe or
// /dev/null), where keys come from the pipe and the end of input ends the key wait.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>

namespace {

constexpr int closed_exit_code = 250;
constexpr auto patience = std::chrono::seconds(5);
const std::string greeting_utf8 = "Árvíztűrő tükörfúrógép";
const std::string second_line_utf8 = "Nyomj egy billentyűt!";

// Reads from `fd` until `needle` has appeared (or time runs out); returns everything read.
std::string read_until(int fd, std::string_view needle) {
    std::string seen;
    const auto give_up = std::chrono::steady_clock::now() + patience;
    while (seen.find(needle) == std::string::npos && std::chrono::steady_clock::now() < give_up) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, 50) <= 0) continue;
        char buffer[512];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) break;
        seen.append(buffer, static_cast<std::size_t>(got));
    }
    return seen;
}

// The exit code of `pid`, or -1 (after killing it) when it does not end in time.
int wait_for_exit(pid_t pid) {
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

class ProbeOnPty : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
        ASSERT_EQ(tcgetattr(slave_, &initial_), 0);
        pid_ = fork();
        ASSERT_GE(pid_, 0);
        if (pid_ == 0) {
            // The probe gets the pseudo-terminal as its controlling terminal, so Ctrl+C reaches it.
            setsid();
            ioctl(slave_, TIOCSCTTY, 0);
            dup2(slave_, STDIN_FILENO);
            dup2(slave_, STDOUT_FILENO);
            dup2(slave_, STDERR_FILENO);
            close(master_);
            close(slave_);
            execl(VX_TERMINAL_PROBE, VX_TERMINAL_PROBE, static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    void TearDown() override {
        if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(master_);
        close(slave_);
    }
    void type(std::string_view bytes) { ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
    bool terminal_is_raw() {
        termios now{};
        tcgetattr(slave_, &now);
        return (now.c_lflag & (ICANON | ECHO)) == 0;
    }
    bool terminal_is_restored() {
        termios now{};
        tcgetattr(slave_, &now);
        return now.c_lflag == initial_.c_lflag && now.c_iflag == initial_.c_iflag;
    }

    int master_ = -1;
    int slave_ = -1;
    pid_t pid_ = -1;
    termios initial_{};
};

TEST_F(ProbeOnPty, ShowsTheTextScreenInUtf8AndReturnsTheTypedKey) {
    const std::string screen = read_until(master_, second_line_utf8);
    EXPECT_NE(screen.find("\x1b[1;1H\x1b[0m" + greeting_utf8), std::string::npos);
    EXPECT_NE(screen.find("\x1b[2;1H\x1b[0m" + second_line_utf8), std::string::npos);
    EXPECT_NE(screen.find("\x1b[2;22H"), std::string::npos);  // the cursor after the text
    EXPECT_TRUE(terminal_is_raw());
    type("é");
    EXPECT_EQ(wait_for_exit(pid_), 0x82);  // é in the code page
    EXPECT_TRUE(terminal_is_restored());
}

TEST_F(ProbeOnPty, CtrlCEndsTheKeyWaitAndRestoresTheTerminal) {
    read_until(master_, second_line_utf8);
    type("\x03");
    EXPECT_EQ(wait_for_exit(pid_), closed_exit_code);
    EXPECT_TRUE(terminal_is_restored());
}

// One key per run: what reaches the BIOS for each of these typed byte strings.
class KeyOnPty : public ProbeOnPty, public testing::WithParamInterface<std::pair<std::string, int>> {};

TEST_P(KeyOnPty, ExitCodeIsTheKeysCharacter) {
    read_until(master_, second_line_utf8);
    type(GetParam().first);
    EXPECT_EQ(wait_for_exit(pid_), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyOnPty,
                         testing::Values(std::pair<std::string, int>{"\r", 13},       // Enter
                                         std::pair<std::string, int>{"\x1b", 27},     // a lone Esc, after the wait
                                         std::pair<std::string, int>{"\x1b[A", 0},    // up arrow: no character
                                         std::pair<std::string, int>{"\x7f", 8},      // Backspace
                                         std::pair<std::string, int>{"q", 'q'}));

// The probe with standard input and output as given (no terminal): output a pipe, input `input_fd`.
struct ProbeRun {
    pid_t pid = -1;
    int output = -1;  // its standard output
    int error = -1;   // its standard error
};

ProbeRun start_probe(int input_fd) {
    int output[2], error[2];
    if (pipe(output) != 0 || pipe(error) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(input_fd, STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        dup2(error[1], STDERR_FILENO);
        close(output[0]);
        close(output[1]);
        close(error[0]);
        close(error[1]);
        execl(VX_TERMINAL_PROBE, VX_TERMINAL_PROBE, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(output[1]);
    close(error[1]);
    return {pid, output[0], error[0]};
}

TEST(ProbeWithoutTerminal, WaitsForKeysFromAPipeUntilASignalAndPrintsTheFinalScreenAsPlainText) {
    int input[2];
    ASSERT_EQ(pipe(input), 0);
    const ProbeRun probe = start_probe(input[0]);
    ASSERT_GE(probe.pid, 0);
    close(input[0]);
    // The probe is waiting for a key that never comes (the pipe stays open): nothing is printed.
    usleep(300'000);
    pollfd ready{probe.output, POLLIN, 0};
    EXPECT_EQ(poll(&ready, 1, 0), 0);
    kill(probe.pid, SIGTERM);
    EXPECT_EQ(wait_for_exit(probe.pid), closed_exit_code);
    const std::string text = read_until(probe.output, "\n" + second_line_utf8 + "\n");
    EXPECT_EQ(text, greeting_utf8 + "\n" + second_line_utf8 + "\n");
    EXPECT_EQ(read_until(probe.error, "never"), "");
    close(input[1]);
    close(probe.output);
    close(probe.error);
}

TEST(ProbeWithoutTerminal, TakesAKeyFromPipedInput) {
    int input[2];
    ASSERT_EQ(pipe(input), 0);
    ASSERT_EQ(write(input[1], "q\n", 2), 2);
    close(input[1]);
    const ProbeRun probe = start_probe(input[0]);
    close(input[0]);
    EXPECT_EQ(wait_for_exit(probe.pid), 'q');
    close(probe.output);
    close(probe.error);
}

// `RO#44.EXE </dev/null`: the end of input ends the key wait, and the reason is the last line.
TEST(ProbeWithoutTerminal, TheEndOfInputEndsTheKeyWaitWithAMessageAfterTheScreen) {
    const int nothing = open("/dev/null", O_RDONLY);
    const ProbeRun probe = start_probe(nothing);
    close(nothing);
    EXPECT_EQ(wait_for_exit(probe.pid), closed_exit_code);
    EXPECT_EQ(read_until(probe.output, "\n" + second_line_utf8 + "\n"), greeting_utf8 + "\n" + second_line_utf8 + "\n");
    EXPECT_EQ(read_until(probe.error, "here\n"),
              "RO#44.EXE: standard input ended; the reader's questions wait for keys, so it stops here\n");
    close(probe.output);
    close(probe.error);
}

}  // namespace
