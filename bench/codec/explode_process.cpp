// Whole-process explode: `vxtool explode` on a 47 MB stream beside the same stream exploded by a small
// program around StormLib's explode (stormlib_explode_file), run alternately. Prints the median CPU
// (user + system) and the peak resident set size of each, and the ratio of their CPU. Then `vxtool
// implode` of the same 47 MB: its peak resident set size beside the input's size.
//
// The content is the files given (real ones: a licence text, modules, a PCX picture), back to back
// in the order given and again until it is 47,000,000 bytes long, with plain literals; StormLib's
// implode makes the stream, which is quicker at this size, and both programs then decode the same bytes.
//
// Usage: explode_process WORK_DIR VXTOOL ANCHOR RUNS FILE...
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "stormlib_oracle.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::size_t stream_content_size = 47'000'000;

Bytes read_file(const std::string& path);

Bytes content_of(const std::vector<std::string>& files) {
    std::vector<Bytes> parts;
    for (const auto& file : files) {
        parts.push_back(read_file(file));
        if (parts.back().empty()) {
            std::fprintf(stderr, "explode_process: %s is empty or cannot be read\n", file.c_str());
            std::exit(1);
        }
    }
    Bytes content;
    content.reserve(stream_content_size + 1'000'000);
    while (content.size() < stream_content_size) {
        for (const Bytes& part : parts) content.insert(content.end(), part.begin(), part.end());
    }
    content.resize(stream_content_size);
    return content;
}

struct Run {
    double cpu_seconds = 0;
    long peak_kib = 0;
};

Run run(const std::vector<std::string>& command) {
    std::fflush(stdout);  // else the child's freopen writes out what is still buffered
    const pid_t child = fork();
    if (child < 0) {
        std::perror("explode_process: fork");
        std::exit(1);
    }
    if (child == 0) {
        if (std::freopen("/dev/null", "w", stdout) == nullptr) _exit(127);
        std::vector<char*> argv;
        for (const auto& word : command) argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "explode_process: %s failed\n", command[0].c_str());
        std::exit(1);
    }
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return {seconds(usage.ru_utime) + seconds(usage.ru_stime), usage.ru_maxrss};
}

Bytes read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint64_t fingerprint(const Bytes& bytes) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (const std::uint8_t byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
    return hash;
}

template <typename T>
T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: explode_process WORK_DIR VXTOOL ANCHOR RUNS FILE...\n");
        return 2;
    }
    const std::string work = argv[1];
    const int runs = std::max(1, std::atoi(argv[4]));
    const std::string content_path = work + "/big.bin";
    const std::string imploded_path = work + "/big-ours.imp";
    const std::string stream_path = work + "/big.imp";
    const std::string ours_path = work + "/ours.out";
    const std::string anchor_path = work + "/anchor.out";
    std::uint64_t content_fingerprint = 0;
    std::size_t content_size = 0;
    std::size_t stream_size = 0;
    {
        // Made and written out before the runs: a forked child counts its parent's pages in its peak.
        Bytes content = content_of({argv + 5, argv + argc});
        std::ofstream(content_path, std::ios::binary)
            .write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
        const Bytes stream = vx::codec::oracle::stormlib_implode(content, {});
        content_fingerprint = fingerprint(content);
        content_size = content.size();
        stream_size = stream.size();
        std::ofstream(stream_path, std::ios::binary)
            .write(reinterpret_cast<const char*>(stream.data()), static_cast<std::streamsize>(stream.size()));
    }

    std::vector<double> ours_cpu, anchor_cpu;
    std::vector<long> ours_peak, anchor_peak;
    for (int i = 0; i < runs; ++i) {
        const Run ours = run({argv[2], "explode", stream_path, ours_path});
        const Run anchor = run({argv[3], stream_path, anchor_path});
        ours_cpu.push_back(ours.cpu_seconds);
        ours_peak.push_back(ours.peak_kib);
        anchor_cpu.push_back(anchor.cpu_seconds);
        anchor_peak.push_back(anchor.peak_kib);
    }
    if (fingerprint(read_file(ours_path)) != content_fingerprint ||
        fingerprint(read_file(anchor_path)) != content_fingerprint) {
        std::fprintf(stderr, "explode_process: an output differs from the content\n");
        return 1;
    }
    const double ours = median(ours_cpu);
    const double anchor = median(anchor_cpu);
    std::printf("explode_process: a %zu-byte stream to %zu bytes, median of %d alternating runs\n", stream_size,
                content_size, runs);
    std::printf("  %-44s %8.1f ms CPU %8.1f MiB peak\n", "anchor: StormLib explode program", anchor * 1e3,
                static_cast<double>(median(anchor_peak)) / 1024);
    std::printf("  %-44s %8.1f ms CPU %8.1f MiB peak\n", "vxtool explode", ours * 1e3,
                static_cast<double>(median(ours_peak)) / 1024);
    std::printf("  %-44s %8.2fx\n", "StormLib CPU / vxtool CPU", anchor / ours);

    const Run implode = run({argv[2], "implode", content_path, imploded_path});
    std::printf("  %-44s %8.1f MiB\n", "anchor: the input, 47,000,000 bytes", static_cast<double>(content_size) / 1048576);
    std::printf("  %-44s %8.1f MiB peak %8.1f s CPU %10zu bytes\n", "vxtool implode of it", static_cast<double>(implode.peak_kib) / 1024,
                implode.cpu_seconds, read_file(imploded_path).size());
    return 0;
}
