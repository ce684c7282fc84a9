/*
 * Runs vxplay on a script in a child process and collects its trace, standard error and way of
 * ending. The parent prepares a side folder and a FIFO, forks, then alternates between reading
 * trace lines and asking whether the child has ended, sending SIGTERM at a chosen event or SIGKILL
 * after the time limit. Other helpers check whether the user nobody could do such a run, hand
 * files over to that user, and search the trace or list the folder afterwards.
 */
#include "watched_run.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace vx::test {

namespace {

struct Nobody {
    uid_t uid;
    gid_t gid;
};

std::optional<Nobody> find_nobody() {
    // getpwnam returns a pointer to storage that a later call may overwrite, so the two ids are
    // copied out.
    const passwd* entry = getpwnam("nobody");
    if (entry == nullptr) return std::nullopt;
    return Nobody{entry->pw_uid, entry->pw_gid};
}

// In the child: false when the privileges could not be dropped.
bool drop_to(const Nobody& user) {
    // The user id goes last: once it is given up, the process may no longer change its groups.
    return setgroups(0, nullptr) == 0 && setgid(user.gid) == 0 && setuid(user.uid) == 0;
}

// A file that cannot be opened reads as an empty string, not as an error.
std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Drops the first word of a trace line: "12 mode text" becomes "mode text". A line without a space
// is kept whole.
std::string event_of(const std::string& line) {
    const std::size_t space = line.find(' ');
    return space == std::string::npos ? line : line.substr(space + 1);
}

// Closes its descriptor on every way out of run_watched, exceptions included. It must not be
// copied, since both copies would close the same number.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

WatchedRunResult run_watched(const std::filesystem::path& folder, const std::string& script,
                             const WatchedRunOptions& options) {
    // A sibling of the folder, so that the run's own files do not show up in folder_entries:
    // "/tmp/a" gets "/tmp/a.run". The path must not end in a slash, or the side folder would land
    // inside it.
    const std::filesystem::path side = folder.parent_path() / (folder.filename().string() + ".run");
    std::filesystem::remove_all(side);
    std::filesystem::create_directories(side);
    // Opened to everybody because the child may run as nobody and still has to reach the script
    // and the FIFO.
    std::filesystem::permissions(side, std::filesystem::perms::all);
    const std::filesystem::path script_file = side / "script.txt";
    const std::filesystem::path error_file = side / "stderr.txt";
    const std::filesystem::path trace_fifo = side / "trace.fifo";
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before the child starts.
    std::ofstream(script_file) << script;
    std::filesystem::permissions(script_file, std::filesystem::perms::all);
    // The trace comes through a FIFO: it is read while it grows, and no file-size limit applies to it.
    if (::mkfifo(trace_fifo.c_str(), 0666) != 0 || ::chmod(trace_fifo.c_str(), 0666) != 0) {
        throw std::runtime_error(trace_fifo.string() + ": " + std::strerror(errno));
    }
    // Opened for reading first (without blocking), then for writing by this process as well, so that
    // a read never sees the end of the stream before vxplay has opened it.
    Descriptor reader{::open(trace_fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    // A non-blocking open for writing fails with ENXIO while nobody has the FIFO open for reading,
    // hence the order of these two.
    Descriptor keep_open{::open(trace_fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)};
    if (reader.fd < 0 || keep_open.fd < 0) throw std::runtime_error(trace_fifo.string() + ": cannot open");

    std::optional<Nobody> nobody;
    // Looked up before the fork, so that a missing user throws in the parent.
    if (options.as_nobody) {
        nobody = find_nobody();
        if (!nobody) throw std::runtime_error("no user nobody");
    }

    std::vector<std::string> args{VX_VXPLAY_PATH, "--script", script_file.string(), "--trace", trace_fifo.string()};
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must neither change nor go away before
    // execv.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    // The child leaves only through execv or _exit, which skips the exit handlers and stream
    // buffers inherited from the parent. Code 126 means that a preparation step failed, 127 that
    // vxplay could not be started.
    if (child == 0) {
        if (chdir(folder.c_str()) != 0) _exit(126);
        if (freopen(error_file.c_str(), "w", stderr) == nullptr) _exit(126);
        if (freopen("/dev/null", "r", stdin) == nullptr) _exit(126);
        if (options.umask) ::umask(*options.umask);
        if (options.file_size_limit) {
            // Ignored, the signal lets the write that crosses the limit fail with EFBIG, as on a full disk.
            // Left as it is, it tells whether the reader guards itself against the signal.
            std::signal(SIGXFSZ, options.file_size_signal_ignored ? SIG_IGN : SIG_DFL);
            // Soft and hard limit are equal, so a reader without privileges cannot raise it again.
            // The limit stays in force across execv, as does an ignored signal.
            const rlimit limit{*options.file_size_limit, *options.file_size_limit};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
        }
        // Dropped last, so that the steps above still run with the rights of the test process.
        if (nobody && !drop_to(*nobody)) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }

    WatchedRunResult result;
    const auto started = std::chrono::steady_clock::now();
    // Holds the tail of a line whose end has not arrived yet; a read may stop in the middle of
    // one.
    std::string pending;
    auto take_lines = [&] {
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            result.trace.push_back(event_of(pending.substr(0, end)));
            pending.erase(0, end + 1);
            // The whole event must match here, not just its beginning as in event_index, and the
            // signal is sent once even if the event comes again.
            if (!options.terminate_at.empty() && !result.terminate_sent && result.trace.back() == options.terminate_at) {
                ::kill(child, SIGTERM);
                result.terminate_sent = true;
            }
        }
    };
    auto drain = [&] {
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(reader.fd, buffer, sizeof buffer);
            // With the FIFO empty, read returns -1 instead of blocking, because the descriptor is
            // non-blocking.
            if (got <= 0) break;
            pending.append(buffer, static_cast<std::size_t>(got));
        }
        take_lines();
    };

    int status = 0;
    bool killed_for_hang = false;
    for (;;) {
        pollfd ready{reader.fd, POLLIN, 0};
        ::poll(&ready, 1, 50);
        // Emptied on every round, since a full FIFO would block the child in its write. The poll
        // before it waits at most 50 ms, which bounds the delay in noticing an exit or the time
        // limit.
        drain();
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) break;
        // A run that never ends is killed, so that a hang fails its case (by the signal) instead of
        // stalling the suite.
        if (!killed_for_hang && std::chrono::steady_clock::now() - started > options.time_limit) {
            ::kill(child, SIGKILL);
            // The loop goes on after the kill until waitpid has collected the child, so status is
            // set in this case too.
            killed_for_hang = true;
        }
    }
    // Fetches what the child wrote between the last drain and its exit. A last line without a
    // newline stays in pending and does not reach the trace.
    drain();

    if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    result.hung = killed_for_hang;
    result.standard_error = read_text(error_file);
    return result;
}

std::set<std::string> folder_entries(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// Returns the reason why such a run is impossible, or nothing when it can be done. The check needs
// a child of its own because dropping the privileges cannot be undone in the test process.
std::optional<std::string> nobody_cannot_run_in(const std::filesystem::path& folder) {
    const std::optional<Nobody> nobody = find_nobody();
    if (!nobody) return "there is no user nobody";
    const pid_t child = fork();
    if (child < 0) return "fork failed";
    if (child == 0) {
        if (!drop_to(*nobody)) _exit(1);
        if (access(VX_VXPLAY_PATH, X_OK) != 0) _exit(2);
        if (access(folder.c_str(), W_OK | X_OK) != 0) _exit(3);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status)) return "the check ended by a signal";
    switch (WEXITSTATUS(status)) {
        case 0: return std::nullopt;
        case 1: return "privileges cannot be dropped to nobody here";
        case 2: return std::string("nobody cannot run ") + VX_VXPLAY_PATH;
        default: return "nobody cannot write " + folder.string();
    }
}

void give_to_nobody(const std::filesystem::path& path) {
    const std::optional<Nobody> nobody = find_nobody();
    if (!nobody) throw std::runtime_error("no user nobody");
    auto hand_over = [&](const std::filesystem::path& p) {
        // lchown changes a symbolic link itself, not the file it points to, so nothing outside the
        // tree changes its owner.
        if (::lchown(p.c_str(), nobody->uid, nobody->gid) != 0) throw std::runtime_error(p.string() + ": cannot chown");
    };
    hand_over(path);
    if (std::filesystem::is_directory(path)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) hand_over(entry.path());
    }
}

// Finds the first event at or after from that begins with prefix, or returns -1. In the trace
// "mode text", "mouse hide", the prefix "mouse" gives 1. A negative from, such as an earlier
// result of -1, searches from the start.
int event_index(const std::vector<std::string>& trace, const std::string& prefix, int from) {
    for (std::size_t i = static_cast<std::size_t>(std::max(from, 0)); i < trace.size(); ++i) {
        if (trace[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace vx::test
