// What rendering a module costs on the audio thread, as a real-time factor: seconds of music rendered
// per second of CPU (counter `realtime_x`), for each replay style through the player's own path
// (Playback: the lock, the master volume, 16-bit conversion), beside the anchor, libopenmpt's own
// render of the same module at the same settings with nothing around it.
#include <benchmark/benchmark.h>

#include <libopenmpt/libopenmpt.hpp>

#include <atomic>
#include <sstream>
#include <vector>

#include "busy_module.h"
#include "host/audio/loaded_module.h"
#include "host/audio/playback.h"

namespace {

using vx::platform::audio::LoadedModule;
using vx::platform::audio::Playback;
using vx::platform::audio::ReplaySettings;
using vx::platform::audio::ReplayStyle;

constexpr int rate = 44'100;
constexpr std::size_t block_frames = 1024;  // what the SDL device asks for at a time

void set_figures(benchmark::State& state) {
    const double seconds = static_cast<double>(state.iterations() * block_frames) / rate;
    state.counters["realtime_x"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
}

void BM_PlayerRender(benchmark::State& state) {
    const auto style = static_cast<ReplayStyle>(state.range(0));
    const auto bytes = vx::bench::busy_module();
    std::atomic<std::uint16_t> volume{63};
    std::atomic<std::uint16_t> position{0};
    Playback playback(volume, position);
    playback.begin(LoadedModule::parse(bytes, ReplaySettings{rate, style}));
    std::vector<std::int16_t> block(2 * block_frames);
    for (auto _ : state) {
        playback.render(block);
        benchmark::DoNotOptimize(block.data());
    }
    set_figures(state);
}
BENCHMARK(BM_PlayerRender)
    ->ArgName("style")
    ->Arg(static_cast<int>(ReplayStyle::amiga_500))
    ->Arg(static_cast<int>(ReplayStyle::amiga_1200))
    ->Arg(static_cast<int>(ReplayStyle::sinc))
    ->Arg(static_cast<int>(ReplayStyle::no_interpolation));

// The anchor: libopenmpt alone, 16-bit output, at the sinc style's settings.
void BM_LibopenmptAlone(benchmark::State& state) {
    const auto bytes = vx::bench::busy_module();
    std::ostringstream log;
    openmpt::module module(bytes.data(), bytes.size(), log);
    module.set_repeat_count(-1);
    module.set_render_param(openmpt::module::RENDER_INTERPOLATIONFILTER_LENGTH, 8);
    std::vector<std::int16_t> block(2 * block_frames);
    for (auto _ : state) {
        module.read_interleaved_stereo(rate, block_frames, block.data());
        benchmark::DoNotOptimize(block.data());
    }
    set_figures(state);
}
BENCHMARK(BM_LibopenmptAlone);

}  // namespace

BENCHMARK_MAIN();
