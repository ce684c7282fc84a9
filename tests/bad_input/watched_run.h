// Runs vxplay in an issue's folder as run_vxplay does, with what the bad-input cases need besides: a
// file-size limit, an unprivileged user, a umask, and SIGTERM sent once the trace shows a given event.
// Everything the run itself needs (the script, standard error, the trace) lives in a side folder, so
// that the folder holds only what the reader left there.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vx::test {

struct WatchedRunOptions {
    std::optional<std::uint64_t> file_size_limit{};  // RLIMIT_FSIZE in bytes
    bool file_size_signal_ignored = true;           // SIGXFSZ ignored before the start, or left as it is
    bool as_nobody = false;                        // run as the user and group nobody
    std::optional<mode_t> umask{};
    // SIGTERM goes to vxplay as soon as this event (a trace line without its frame number) is written.
    std::string terminate_at{};
    // A run still going after this long is killed (SIGKILL) and counts as hung.
    std::chrono::milliseconds time_limit = std::chrono::minutes(4);
};

struct WatchedRunResult {
    int exit_code = -1;         // when it exited
    int signal = 0;             // the signal that ended it, or 0
    bool terminate_sent = false;
    bool hung = false;          // killed at the time limit
    std::string standard_error;
    std::vector<std::string> trace;  // the events, without their frame numbers
};

WatchedRunResult run_watched(const std::filesystem::path& folder, const std::string& script,
                             const WatchedRunOptions& options = {});

// The names in `folder`, hidden ones included.
std::set<std::string> folder_entries(const std::filesystem::path& folder);

// Whether the user nobody can run vxplay and write `folder`; the reason why not otherwise.
std::optional<std::string> nobody_cannot_run_in(const std::filesystem::path& folder);
// Hands `path` (and everything below it) to nobody.
void give_to_nobody(const std::filesystem::path& path);

// Index of the first event beginning with `prefix` at or after `from`, or -1.
int event_index(const std::vector<std::string>& trace, const std::string& prefix, int from = 0);

}  // namespace vx::test
