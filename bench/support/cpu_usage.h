// CPU time of this process and the share of one core a loop uses, for the benchmarks that set a
// program's waiting beside a busy poll.
#pragma once

#include <sys/resource.h>

#include <chrono>
#include <functional>

namespace vx::bench {

// User plus system time of this process so far, in seconds.
inline double cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs `step` in a loop for `seconds` of wall time; returns the CPU used, in percent of one core.
inline double percent_of_one_core(double seconds, const std::function<void()>& step) {
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::duration<double>(seconds);
    const double cpu_before = cpu_seconds();
    while (std::chrono::steady_clock::now() < end) step();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return 100.0 * (cpu_seconds() - cpu_before) / wall;
}

}  // namespace vx::bench
