// The CPU time of the start-up, from the music question (answered "no") to the first menu waiting for
// a click, on the headless platform with the demo issue, beside its anchor, one full-screen fade: the
// start-up's own work is what remains after its fades (counted in `fades`) are taken away.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "archive/issue_file.h"
#include "backends/headless/headless_backend.h"
#include "backends/headless/script.h"
#include "display/screen.h"
#include "platform/platform.h"
#include "platform/trace.h"
#include "shell/reader.h"
#include "support/script_steps.h"

namespace {

namespace fs = std::filesystem;

// No music, the first display choice, a click on the title picture; the script ends at the menu.
const std::string to_first_menu = vx::test::steps::open_menu;

// A scratch folder holding a copy of the demo issue, made the current folder (the reader writes its
// modules there).
struct IssueFolder {
    IssueFolder() {
        folder = fs::temp_directory_path() / ("vx-bench-startup-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        fs::copy_file(fs::path(VX_DEMO_ISSUE_FOLDER) / vx::archive::issue_file_name, folder / vx::archive::issue_file_name,
                      fs::copy_options::overwrite_existing);
        fs::current_path(folder);
        tables = vx::archive::read_issue_tables(vx::archive::issue_file_name);
    }
    ~IssueFolder() {
        std::error_code ignored;
        fs::current_path(fs::temp_directory_path(), ignored);
        fs::remove_all(folder, ignored);
    }
    fs::path folder;
    vx::data::IssueTables tables;
};

IssueFolder& issue() {
    static IssueFolder folder;
    return folder;
}

// Runs the start-up until the script ends at the first menu.
void start_up_to_menu(vx::platform::TraceSink* trace) {
    vx::platform::HeadlessBackend backend{std::string_view(to_first_menu)};
    vx::platform::Platform pc(backend, trace);
    try {
        vx::run_reader(pc, issue().tables);
    } catch (const vx::platform::ScriptEnded&) {
    }
}

// The fades of one start-up: a fade writes all 768 DAC bytes in each of its 64 frames.
int fades_in_start_up() {
    vx::platform::TraceRecorder trace;
    start_up_to_menu(&trace);
    int full_palette_frames = 0;
    for (const std::string& event : trace.events()) {
        if (event == "dac 768 writes") ++full_palette_frames;
    }
    return (full_palette_frames + 63) / 64;
}

void BM_StartUpToFirstMenu(benchmark::State& state) {
    issue();
    for (auto _ : state) start_up_to_menu(nullptr);
    state.counters["fades"] = fades_in_start_up();
}
BENCHMARK(BM_StartUpToFirstMenu)->Unit(benchmark::kMillisecond);

// Anchor: one 64-step fade of the full palette on the same platform.
void BM_OneFullScreenFade(benchmark::State& state) {
    issue();
    vx::platform::HeadlessBackend backend{std::string_view("")};
    vx::platform::Platform pc(backend, nullptr);
    vx::Reader r(pc, issue().tables);
    pc.set_display_mode(2);
    vx::display::use_menu_palette(r.screen);
    for (auto _ : state) vx::display::fade_in(r.screen);
}
BENCHMARK(BM_OneFullScreenFade)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
