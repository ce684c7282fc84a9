// The attached program as a child process: started directly from the current folder (never through a
// shell, never looked up on PATH), in a process group of its own so that it can be ended whole.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

namespace vx::platform {

// The program could not be started: its file is missing, not runnable or not a program. The message
// names the file and the reason ("VXKVIZ44.RUN: Permission denied").
class ProgramStartError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How long a program has after SIGTERM before it gets SIGKILL.
inline constexpr std::chrono::milliseconds termination_grace{2000};

struct ChildStreams {
    // A pseudo-terminal's slave side: the child gets a session of its own with this as its controlling
    // terminal and as standard input, output and error. -1: the child inherits the reader's standard
    // streams and gets a process group of its own.
    int terminal_fd = -1;
    // With inherited streams: the terminal whose foreground process group the child's group becomes
    // (so that it may read keys from it), or -1.
    int foreground_terminal_fd = -1;
    // Entries "NAME=value" that replace the inherited ones of the same name.
    std::vector<std::string> environment_overrides;
};

class ChildProcess {
public:
    // Runs "./argv[0]" with argv as its arguments. argv[0] must be a plain file name of the current
    // folder. Throws ProgramStartError when the program cannot be started, std::system_error when the
    // system refuses a process.
    ChildProcess(const std::vector<std::string>& argv, const ChildStreams& streams);
    // Ends the program and whatever of its process group is left (end()).
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    // True once the program has ended (it is reaped then; its exit status is not kept).
    bool has_exited();
    // SIGTERM to the program's process group; SIGKILL to the group when the program or any other
    // process of its group (a child that ignores SIGTERM and SIGHUP) has not ended within `grace`.
    // Returns when the program has been reaped and its group is empty. Also after the program has
    // ended by itself: nothing of its group outlives it.
    void end(std::chrono::milliseconds grace = termination_grace);

private:
    bool group_alive() const;
    pid_t pid_ = -1;
    bool reaped_ = false;
};

}  // namespace vx::platform
