/*
 * Each run goes through files in the given folder: the script is written there, a forked child
 * executes vxplay with its error stream redirected to a file, and the parent waits before reading
 * the error text and trace back. The searches below work on the events collected that way, so
 * their indices count trace lines and not frames.
 */
#include "support/vxplay_run.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <sys/wait.h>
#include <unistd.h>

namespace vx::test {

namespace {

std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

VxplayResult run_vxplay(const std::filesystem::path& folder, const std::string& script,
                        const std::vector<std::string>& extra_args) {
    const std::filesystem::path script_file = folder / "script.txt";
    const std::filesystem::path trace_file = folder / "trace.txt";
    const std::filesystem::path error_file = folder / "stderr.txt";
    std::ofstream(script_file) << script;
    // A trace left by an earlier run in the same folder would otherwise be read as this run's
    // whenever vxplay stops before writing one.
    std::filesystem::remove(trace_file);

    std::vector<std::string> args{VX_VXPLAY_PATH};
    args.insert(args.end(), extra_args.begin(), extra_args.end());
    args.insert(args.end(), {"--script", script_file.string(), "--trace", trace_file.string()});

    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        // The script, trace and error paths are built from `folder` and used after this change of
        // directory, so `folder` has to be absolute. Failures leave through _exit, which keeps the
        // child from flushing stdio buffers or running exit handlers inherited from the test
        // process.
        if (chdir(folder.c_str()) != 0) _exit(126);
        if (freopen(error_file.c_str(), "w", stderr) == nullptr) _exit(126);
        if (freopen("/dev/null", "r", stdin) == nullptr) _exit(126);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);

    VxplayResult result;
    // Death by a signal is reported the way a shell does: SIGKILL, number 9, gives 137.
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.standard_error = read_text(error_file);
    std::istringstream lines(read_text(trace_file));
    for (std::string line; std::getline(lines, line);) {
        const std::size_t space = line.find(' ');
        // "12 mode 640x480" is kept as "mode 640x480"; a line without a space is kept whole.
        result.trace.push_back(space == std::string::npos ? line : line.substr(space + 1));
    }
    return result;
}

int trace_index(const VxplayResult& result, const std::string& prefix, int from) {
    // A negative start counts as 0, so the -1 of a failed search can be passed on as `from`.
    for (std::size_t i = static_cast<std::size_t>(std::max(from, 0)); i < result.trace.size(); ++i) {
        if (result.trace[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
    }
    return -1;
}

bool traced(const VxplayResult& result, const std::string& prefix) { return trace_index(result, prefix) >= 0; }

platform::PngPicture read_shot(const std::filesystem::path& folder, const std::string& name) {
    return platform::read_png_rgb(folder / name);
}

}  // namespace vx::test
