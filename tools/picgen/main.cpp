// vx_picgen: writes the demo issue's pictures into a folder.
//
//   vx_picgen <output folder> [--threads N] [--only name,name...]
//
// Every picture is rendered on its own by one worker, so the files do not depend on the number of
// threads or on the order in which the workers finish.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "pcx_writer.h"
#include "pic_writer.h"
#include "picture_set.h"

namespace {

namespace fs = std::filesystem;
using namespace vx::picgen;

struct Options {
    fs::path output;
    unsigned threads = 0;  // 0: one per core
    // Names from --only; empty means every picture.
    std::vector<std::string> only;
};

// Takes the first argument without leading dashes as the output folder. A second folder, an
// unknown option or an option missing its value falls through to the last branch and throws.
Options parse_options(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--threads" && i + 1 < argc) {
            options.threads = static_cast<unsigned>(std::stoul(argv[++i]));
        } else if (arg == "--only" && i + 1 < argc) {
            std::string list = argv[++i];
            // The end of the list counts as a comma, so "a,b" yields a and b, and start then
            // passes size() and ends the loop. A trailing comma yields an empty name.
            for (std::size_t start = 0; start <= list.size();) {
                const std::size_t comma = std::min(list.find(',', start), list.size());
                options.only.push_back(list.substr(start, comma - start));
                start = comma + 1;
            }
        } else if (options.output.empty() && !arg.starts_with("--")) {
            options.output = arg;
        } else {
            throw std::invalid_argument("unknown argument: " + arg);
        }
    }
    if (options.output.empty())
        throw std::invalid_argument("usage: vx_picgen <output folder> [--threads N] [--only name,...]");
    return options;
}

// Writes under a temporary name and renames, so a file is never seen half written.
void write_file(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    const fs::path temporary = path.string() + ".part";
    {
        // The inner block closes the stream before the rename, so the file gets its final name
        // only after its buffer has been written out.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + temporary.string());
    }
    fs::rename(temporary, path);
}

// Renders and encodes the whole picture in memory before touching the disk; whatever throws on the
// way is caught by the worker that called it.
void generate(const PictureFile& file, const fs::path& output) {
    const vx::art_kit::IndexedImage image = file.render();
    const fs::path path = output / fs::path(std::string(file.path));
    write_file(path, file.format == FileFormat::pcx ? vx::art_kit::encode_pcx(image) : vx::art_kit::encode_pic(image));
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const Options options = parse_options(argc, argv);
        // Pointers into the static table behind picture_files(), which outlives the workers.
        std::vector<const PictureFile*> jobs;
        for (const PictureFile& file : picture_files())
            if (options.only.empty() || std::find(options.only.begin(), options.only.end(), file.name) != options.only.end())
                jobs.push_back(&file);
        if (jobs.empty()) throw std::invalid_argument("no picture matches --only");

        // hardware_concurrency() may return 0, which the lower bound raises to 1. The upper bound
        // avoids idle threads: 3 jobs on 8 cores start 3. It needs jobs to be non-empty, hence the
        // check above.
        const unsigned threads = std::clamp(options.threads ? options.threads : std::thread::hardware_concurrency(),
                                            1u, static_cast<unsigned>(jobs.size()));
        std::atomic<std::size_t> next{0};
        std::mutex failures_lock;
        std::vector<std::string> failures;
        auto worker = [&] {
            // fetch_add hands each index to exactly one worker; a worker ends when its index is
            // past the last job.
            for (std::size_t i; (i = next.fetch_add(1)) < jobs.size();) {
                // An exception leaving a thread's function would end the process, so a failed
                // picture is recorded here and the worker goes on with the next one.
                try {
                    generate(*jobs[i], options.output);
                } catch (const std::exception& error) {
                    const std::lock_guard lock(failures_lock);
                    failures.push_back(std::string(jobs[i]->path) + ": " + error.what());
                }
            }
        };
        std::vector<std::thread> pool;
        for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
        // After the joins no worker is left to touch failures, so it is read without the lock.
        for (std::thread& thread : pool) thread.join();
        // Workers fail in varying order; sorting keeps the report the same from run to run.
        std::sort(failures.begin(), failures.end());
        for (const std::string& failure : failures) std::fprintf(stderr, "vx_picgen: %s\n", failure.c_str());
        // Exit code 1 means some pictures failed, 2 that the run stopped on an error outside the
        // workers, such as bad arguments.
        return failures.empty() ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vx_picgen: %s\n", error.what());
        return 2;
    }
}
