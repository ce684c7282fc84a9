// vx_soak: runs vxplay over an issue with a long seeded stream of clicks and reports how it ended and
// the peak resident memory of the run.
//
// Usage: vx_soak VXPLAY ISSUE_FILE FOLDER CLICKS [SEED]
// The issue file is copied into FOLDER (emptied first), where the reader runs. One line goes to
// standard output: the clicks, the exit, the peak RSS in KiB, the wall time and what the clicks
// visited. The exit code is 0 only when vxplay exited with code 0.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iterator>
#include <stdexcept>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "archive/issue_file.h"
#include "soak_script.h"

namespace {

struct Ended {
    int exit_code = -1;
    int signal = 0;
    long peak_rss_kib = 0;
};

Ended run_in(const std::filesystem::path& folder, std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (child == 0) {
        if (chdir(folder.c_str()) != 0) _exit(126);
        if (freopen("/dev/null", "r", stdin) == nullptr) _exit(126);
        if (freopen("vxplay-stderr.txt", "w", stderr) == nullptr) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) throw std::runtime_error(std::string("wait4: ") + std::strerror(errno));
    Ended ended;
    if (WIFEXITED(status)) ended.exit_code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) ended.signal = WTERMSIG(status);
    ended.peak_rss_kib = usage.ru_maxrss;  // KiB on Linux
    return ended;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vx;
    if (argc < 5 || argc > 6) {
        std::fprintf(stderr, "usage: vx_soak VXPLAY ISSUE_FILE FOLDER CLICKS [SEED]\n");
        return 2;
    }
    try {
        const std::filesystem::path vxplay = std::filesystem::absolute(argv[1]);
        const std::filesystem::path issue_file = argv[2];
        const std::filesystem::path folder = std::filesystem::absolute(argv[3]);
        const int clicks = std::stoi(argv[4]);
        const std::uint64_t seed = argc == 6 ? std::stoull(argv[5]) : 44;

        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(issue_file, folder / archive::issue_file_name);
        const data::IssueTables tables = archive::read_issue_tables(issue_file);
        const soak::SoakScript script = soak::make_soak_script(tables, clicks, seed);
        std::ofstream(folder / "soak-script.txt") << script.text;

        const auto started = std::chrono::steady_clock::now();
        const Ended ended = run_in(folder, {vxplay.string(), "--script", "soak-script.txt"});
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - started;

        const soak::ScreenVisits& v = script.visits;
        std::printf("clicks %d: %s %d, peak RSS %ld KiB, %.1f s; articles %d, pictures %d, credits %d, "
                    "music menus %d (module lines %d), save modes %d (saves %d), page turns %d\n",
                    clicks, ended.signal ? "signal" : "exit", ended.signal ? ended.signal : ended.exit_code,
                    ended.peak_rss_kib, wall.count(), v.articles, v.pictures, v.credits, v.music_menus,
                    v.module_lines, v.save_modes, v.saves, v.menu_pages);
        if (ended.signal != 0 || ended.exit_code != 0) {
            std::ifstream errors(folder / "vxplay-stderr.txt");
            std::fprintf(stderr, "vx_soak: vxplay did not end with code 0: %s\n",
                         std::string(std::istreambuf_iterator<char>(errors), {}).c_str());
            return 1;
        }
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vx_soak: %s\n", error.what());
        return 2;
    }
}
