// The codec beside StormLib's DCL routines in one run, on a synthesized corpus like an issue's
// content: prose (coded literals, as articles are stored), PCX pictures and modules (plain literals).
// Figures: MB/s of uncompressed data, and the compressed size as the counter `packed_bytes`.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "codec/explode.h"
#include "codec/implode.h"
#include "sample_data.h"
#include "stormlib_oracle.h"

namespace {

using namespace vx::codec;
using Bytes = std::vector<std::uint8_t>;

struct CorpusItem {
    std::string name;
    Bytes data;
    LiteralMode mode;
};

std::vector<CorpusItem> corpus() {
    std::vector<CorpusItem> items;
    items.push_back({"text", samples::prose(256 * 1024, 44), LiteralMode::coded});
    items.push_back({"pcx_plasma", samples::pcx_picture(samples::PictureKind::plasma), LiteralMode::plain});
    items.push_back({"pcx_dithered", samples::pcx_picture(samples::PictureKind::dithered), LiteralMode::plain});
    items.push_back({"module", samples::module(24, 7), LiteralMode::plain});
    return items;
}

struct Sink {
    std::span<const std::uint8_t> input;
    std::size_t read_pos = 0;
    Bytes output;
    std::size_t write_pos = 0;
};

std::size_t read_input(std::uint8_t* buffer, std::size_t wanted, void* context) {
    auto& s = *static_cast<Sink*>(context);
    const std::size_t count = std::min(wanted, s.input.size() - s.read_pos);
    std::memcpy(buffer, s.input.data() + s.read_pos, count);
    s.read_pos += count;
    return count;
}

void write_output(const std::uint8_t* data, std::size_t count, void* context) {
    auto& s = *static_cast<Sink*>(context);
    std::memcpy(s.output.data() + s.write_pos, data, count);
    s.write_pos += count;
}

void set_figures(benchmark::State& state, std::size_t raw_bytes, std::size_t packed_bytes) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * raw_bytes));
    state.counters["packed_bytes"] = static_cast<double>(packed_bytes);
    state.counters["ratio_pct"] = raw_bytes ? 100.0 * static_cast<double>(packed_bytes) / static_cast<double>(raw_bytes) : 0;
}

void register_item(const CorpusItem& item) {
    const ImplodeOptions options{item.mode, DictionarySize::size_4096};
    const Bytes ours = implode(item.data, options);

    benchmark::RegisterBenchmark(("implode/ours/" + item.name).c_str(), [item, options](benchmark::State& state) {
        std::size_t packed = 0;
        for (auto _ : state) {
            packed = implode(item.data, options).size();
            benchmark::DoNotOptimize(packed);
        }
        set_figures(state, item.data.size(), packed);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("implode/stormlib/" + item.name).c_str(), [item, options](benchmark::State& state) {
        std::size_t packed = 0;
        for (auto _ : state) {
            packed = oracle::stormlib_implode(item.data, options).size();
            benchmark::DoNotOptimize(packed);
        }
        set_figures(state, item.data.size(), packed);
    })->Unit(benchmark::kMillisecond);

    // Both decoders on the same stream (ours, as the issue holds it).
    benchmark::RegisterBenchmark(("explode/ours/" + item.name).c_str(), [item, ours](benchmark::State& state) {
        const auto work = make_explode_work_area();
        Sink sink{ours, 0, Bytes(item.data.size()), 0};
        for (auto _ : state) {
            sink.read_pos = 0;
            sink.write_pos = 0;
            const auto outcome = explode(read_input, write_output, *work, &sink);
            if (outcome.result != ExplodeResult::ok || sink.write_pos != item.data.size()) state.SkipWithError("explode failed");
            benchmark::ClobberMemory();
        }
        set_figures(state, item.data.size(), ours.size());
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("explode/stormlib/" + item.name).c_str(), [item, ours](benchmark::State& state) {
        oracle::StormLibExploder exploder;
        Bytes output(item.data.size());
        for (auto _ : state) {
            const auto decoded = exploder.explode_into(ours, output);
            if (decoded != item.data.size()) state.SkipWithError("StormLib explode failed");
            benchmark::ClobberMemory();
        }
        set_figures(state, item.data.size(), ours.size());
    })->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) {
    for (const auto& item : corpus()) register_item(item);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
