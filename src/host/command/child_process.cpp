#include "host/command/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

extern char** environ;

namespace vx::platform {

namespace {

// Everything the child needs, prepared before the fork: between fork and exec only async-signal-safe
// calls are made (the reader may have other threads, the audio thread among them).
struct ExecImage {
    std::string path;
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    std::vector<char*> argv;
    std::vector<char*> envp;
};

std::string name_of(const std::string& entry) { return entry.substr(0, entry.find('=')); }

std::vector<std::string> merged_environment(const std::vector<std::string>& overrides) {
    std::vector<std::string> merged;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string inherited(*entry);
        bool replaced = false;
        for (const std::string& o : overrides) replaced = replaced || name_of(o) == name_of(inherited);
        if (!replaced) merged.push_back(inherited);
    }
    merged.insert(merged.end(), overrides.begin(), overrides.end());
    return merged;
}

std::vector<char*> pointers_to(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

ExecImage make_exec_image(const std::vector<std::string>& argv, const ChildStreams& streams) {
    if (argv.empty()) throw ProgramStartError("no program named");
    const std::string& name = argv.front();
    // The program is a file of the current folder: a name that reaches elsewhere is not started.
    if (name.find('/') != std::string::npos) throw ProgramStartError(name + ": not a file name of the current folder");
    ExecImage image;
    image.path = "./" + name;
    image.arguments = argv;
    image.environment = merged_environment(streams.environment_overrides);
    image.argv = pointers_to(image.arguments);
    image.envp = pointers_to(image.environment);
    return image;
}

[[noreturn]] void report_and_exit(int error_fd, int error) {
    [[maybe_unused]] const ssize_t ignored = write(error_fd, &error, sizeof error);
    _exit(127);
}

// In the child: default signal handling, its own session or process group, the streams, no other
// descriptor of the reader's, then the program itself.
[[noreturn]] void exec_in_child(const ExecImage& image, const ChildStreams& streams, int error_fd) {
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    for (const int signal_number :
         {SIGINT, SIGTERM, SIGQUIT, SIGHUP, SIGPIPE, SIGCHLD, SIGTTIN, SIGTTOU, SIGTSTP, SIGXFSZ}) {
        sigaction(signal_number, &default_action, nullptr);
    }
    // Taking the terminal's foreground from a background group would stop the child on SIGTTOU.
    sigset_t terminal_output;
    sigemptyset(&terminal_output);
    sigaddset(&terminal_output, SIGTTOU);
    sigprocmask(SIG_BLOCK, &terminal_output, nullptr);
    if (streams.terminal_fd >= 0) {
        if (setsid() < 0 || ioctl(streams.terminal_fd, TIOCSCTTY, 0) < 0) report_and_exit(error_fd, errno);
        for (int fd = 0; fd <= 2; ++fd) {
            if (dup2(streams.terminal_fd, fd) < 0) report_and_exit(error_fd, errno);
        }
    } else {
        if (setpgid(0, 0) < 0) report_and_exit(error_fd, errno);
        if (streams.foreground_terminal_fd >= 0 && tcsetpgrp(streams.foreground_terminal_fd, getpid()) < 0) {
            report_and_exit(error_fd, errno);
        }
    }
    sigset_t nothing;
    sigemptyset(&nothing);
    sigprocmask(SIG_SETMASK, &nothing, nullptr);
    if (error_fd > 3) close_range(3, static_cast<unsigned>(error_fd - 1), 0);
    close_range(static_cast<unsigned>(error_fd + 1), ~0u, 0);
    execve(image.path.c_str(), image.argv.data(), image.envp.data());
    report_and_exit(error_fd, errno);
}

void sleep_briefly() {
    const timespec ten_milliseconds{0, 10'000'000};
    nanosleep(&ten_milliseconds, nullptr);
}

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    void reset() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const ChildStreams& streams) {
    const ExecImage image = make_exec_image(argv, streams);
    // The child reports a failed start through this pipe; a successful exec closes it unwritten.
    int error_pipe[2];
    if (pipe2(error_pipe, O_CLOEXEC) < 0) throw std::system_error(errno, std::generic_category(), "pipe");
    Descriptor error_in(error_pipe[0]);
    Descriptor error_out(error_pipe[1]);

    pid_ = fork();
    if (pid_ < 0) throw std::system_error(errno, std::generic_category(), "starting " + argv.front());
    if (pid_ == 0) exec_in_child(image, streams, error_out.get());
    error_out.reset();
    // Also here, so that the group exists whichever of the two runs first.
    if (streams.terminal_fd < 0) setpgid(pid_, pid_);

    int error = 0;
    ssize_t got = 0;
    do {
        got = read(error_in.get(), &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    if (got == static_cast<ssize_t>(sizeof error)) {
        while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
        reaped_ = true;
        throw ProgramStartError(argv.front() + ": " + std::strerror(error));
    }
}

ChildProcess::~ChildProcess() { end(); }

bool ChildProcess::has_exited() {
    if (reaped_) return true;
    pid_t result = 0;
    do {
        result = waitpid(pid_, nullptr, WNOHANG);
    } while (result < 0 && errno == EINTR);
    // ECHILD: reaped already, where the reader's children are reaped automatically.
    if (result == pid_ || (result < 0 && errno == ECHILD)) reaped_ = true;
    return reaped_;
}

// Whether any process of the group still exists. The group's number stays the program's pid while
// the group has members, so it cannot name anyone else's processes.
bool ChildProcess::group_alive() const { return kill(-pid_, 0) == 0 || errno == EPERM; }

void ChildProcess::end(std::chrono::milliseconds grace) {
    const auto gone = [&] { return has_exited() && !group_alive(); };
    if (gone()) return;
    kill(-pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + grace;
    while (std::chrono::steady_clock::now() < deadline) {
        if (gone()) return;
        sleep_briefly();
    }
    kill(-pid_, SIGKILL);
    while (!has_exited()) sleep_briefly();
    // The others are reaped by whoever inherited them; a second is plenty for that, and a parent that
    // never reaps must not hold the reader here.
    const auto reaped_by_now = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (group_alive() && std::chrono::steady_clock::now() < reaped_by_now) sleep_briefly();
}

}  // namespace vx::platform
