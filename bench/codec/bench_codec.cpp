// The codec beside StormLib's DCL routines in one run, on a synthesized corpus like an issue's
// content (prose with coded literals, as articles are stored, PCX pictures and modules with plain
// literals) and on the demo issue's own pictures and modules. Figures: MB/s of uncompressed data, and
// the compressed size as the counter `packed_bytes`. Then implode on every blob of the demo issue and
// of the synthesized corpus beside the format's optimum for it: `excess_ppm` is how far above the
// optimum our stream is, in millionths.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "codec/code_tables.h"
#include "codec/explode.h"
#include "codec/explode_tables.h"
#include "codec/implode.h"
#include "demo_issue.h"
#include "exact_parse.h"
#include "sample_data.h"
#include "stormlib_oracle.h"

namespace {

using namespace vx::codec;
using Bytes = std::vector<std::uint8_t>;

// The name ends each benchmark's name, as in explode/ours/pcx_plasma; the mode goes to all three
// compressors alike.
struct CorpusItem {
    std::string name;
    Bytes data;
    LiteralMode mode;
};

std::vector<CorpusItem> synthesized_corpus() {
    std::vector<CorpusItem> items;
    items.push_back({"text", samples::prose(256 * 1024, 44), LiteralMode::coded});
    items.push_back({"pcx_plasma", samples::pcx_picture(samples::PictureKind::plasma), LiteralMode::plain});
    items.push_back({"pcx_dithered", samples::pcx_picture(samples::PictureKind::dithered), LiteralMode::plain});
    items.push_back({"module", samples::module(24, 7), LiteralMode::plain});
    return items;
}

// A benchmark name from a title: spaces become underscores.
std::string row_name(const std::string& title) {
    std::string name = title;
    for (char& c : name) {
        if (c == ' ' || c == '/' || c == ',') c = '_';
    }
    return name;
}

// The context of one explode run. The output must have its full size beforehand, because
// write_output copies to write_pos without growing it.
struct Sink {
    std::span<const std::uint8_t> input;
    std::size_t read_pos = 0;
    Bytes output;
    std::size_t write_pos = 0;
};

// Gives less than wanted at the end of the input, then 0: with 10,000 bytes and 4,096 wanted, the
// calls return 4,096, 4,096, 1,808 and 0.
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

// The limit of explode on this machine: the walk over the stream's tokens, decoding every code with
// the same tables, and the output written as plainly as possible (each literal stored, each copy a
// byte loop) into one flat buffer in memory, with nothing checked and no window to slide. Returns the
// output length.
std::size_t plain_explode(std::span<const std::uint8_t> stream_with_slack, std::uint8_t* out) {
    namespace format = vx::codec::format;
    const std::uint8_t* next = stream_with_slack.data() + 2;
    const bool coded_literals = stream_with_slack[0] == 1;
    const unsigned dictionary_bits = stream_with_slack[1];
    std::uint64_t bits = 0;
    unsigned count = 0;
    std::size_t produced = 0;
    const auto low_bits = [](unsigned n) { return (std::uint64_t{1} << n) - 1; };
    for (;;) {
        std::uint64_t word = 0;
        std::memcpy(&word, next, 8);
        bits |= word << count;
        next += (63 - count) >> 3;
        count |= 56;
        if ((bits & 1) == 0) {
            if (coded_literals) {
                const auto entry = format::literal_decode_table[(bits >> 1) & low_bits(format::max_literal_code_length)];
                out[produced++] = entry.symbol;
                bits >>= 1 + entry.code_length;
                count -= 1 + entry.code_length;
            } else {
                out[produced++] = static_cast<std::uint8_t>(bits >> 1);
                bits >>= 9;
                count -= 9;
            }
            continue;
        }
        const auto length_entry = format::length_decode_table[(bits >> 1) & low_bits(format::max_length_code_length)];
        const unsigned length_bits = 1 + length_entry.code_length;
        const std::size_t length = length_entry.base + ((bits >> length_bits) & low_bits(length_entry.extra_bits));
        if (length == format::end_of_stream_length) return produced;
        unsigned used = length_bits + length_entry.extra_bits;
        const auto distance_entry = format::distance_decode_table[(bits >> used) & low_bits(format::max_distance_code_length)];
        const unsigned low_count = format::distance_low_bits(static_cast<unsigned>(length), dictionary_bits);
        const std::size_t distance = (std::size_t{distance_entry.high_bits} << low_count) +
                                     ((bits >> (used + distance_entry.code_length)) & low_bits(low_count)) + 1;
        used += distance_entry.code_length + low_count;
        bits >>= used;
        count -= used;
        for (std::size_t i = 0; i < length; ++i) out[produced + i] = out[produced + i - distance];
        produced += length;
    }
}

// Both directions count raw bytes, so their speeds share one scale. 65,536 packed bytes from
// 262,144 raw give a ratio_pct of 25; empty input gives 0 instead of a division by zero.
void set_figures(benchmark::State& state, std::size_t raw_bytes, std::size_t packed_bytes) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * raw_bytes));
    state.counters["packed_bytes"] = static_cast<double>(packed_bytes);
    state.counters["ratio_pct"] = raw_bytes ? 100.0 * static_cast<double>(packed_bytes) / static_cast<double>(raw_bytes) : 0;
}

void register_implode_rows(const CorpusItem& item, const ImplodeOptions& options) {
    benchmark::RegisterBenchmark(("implode/ours/" + item.name).c_str(), [item, options](benchmark::State& state) {
        std::size_t packed = 0;
        for (auto _ : state) {
            packed = implode(item.data, options).size();
            benchmark::DoNotOptimize(packed);
        }
        set_figures(state, item.data.size(), packed);
    })->Unit(benchmark::kMillisecond);
    // The format's optimum for the same input and options: its packed_bytes is the row the others are
    // set beside; the time is only what the exact search costs.
    benchmark::RegisterBenchmark(("implode/optimum/" + item.name).c_str(), [item, options](benchmark::State& state) {
        std::size_t packed = 0;
        for (auto _ : state) {
            packed = vx::bench::smallest_stream_size(item.data, options);
            benchmark::DoNotOptimize(packed);
        }
        set_figures(state, item.data.size(), packed);
    })->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark(("implode/stormlib/" + item.name).c_str(), [item, options](benchmark::State& state) {
        std::size_t packed = 0;
        for (auto _ : state) {
            packed = oracle::stormlib_implode(item.data, options).size();
            benchmark::DoNotOptimize(packed);
        }
        set_figures(state, item.data.size(), packed);
    })->Unit(benchmark::kMillisecond);
}

// Both decoders on the same stream (ours, as the issue holds it), beside the plain limit.
void register_explode_rows(const CorpusItem& item, const ImplodeOptions& options) {
    const Bytes ours = implode(item.data, options);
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
    benchmark::RegisterBenchmark(("explode/plain_limit/" + item.name).c_str(), [item, ours](benchmark::State& state) {
        Bytes padded = ours;
        padded.resize(ours.size() + 16, 0);
        Bytes output(item.data.size() + 8);
        for (auto _ : state) {
            const std::size_t produced = plain_explode(padded, output.data());
            if (produced != item.data.size()) state.SkipWithError("the plain explode disagrees");
            benchmark::ClobberMemory();
        }
        if (!std::equal(item.data.begin(), item.data.end(), output.begin())) state.SkipWithError("the plain explode's output differs");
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

// Our implode once beside the format's optimum, computed here in the same run.
void register_optimum_row(const CorpusItem& item, const ImplodeOptions& options) {
    const std::size_t optimum = vx::bench::smallest_stream_size(item.data, options);
    benchmark::RegisterBenchmark(("implode/vs_optimum/" + item.name).c_str(), [item, options, optimum](benchmark::State& state) {
        std::size_t packed = 0;
        for (auto _ : state) {
            packed = implode(item.data, options).size();
            benchmark::DoNotOptimize(packed);
        }
        set_figures(state, item.data.size(), packed);
        state.counters["optimum_bytes"] = static_cast<double>(optimum);
        state.counters["excess_ppm"] = 1e6 * (static_cast<double>(packed) - static_cast<double>(optimum)) / static_cast<double>(optimum);
    })->Unit(benchmark::kMillisecond)->Iterations(1);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::pair<CorpusItem, ImplodeOptions>> demo;
    for (auto& blob : vx::bench::demo_issue_blobs(std::filesystem::path(VX_DEMO_ISSUE_FOLDER) / "RO#44.EXE")) {
        const LiteralMode mode = blob.options.literals;
        demo.push_back({CorpusItem{blob.kind + "/" + row_name(blob.name), std::move(blob.bytes), mode}, blob.options});
    }
    const auto synthesized = synthesized_corpus();
    for (const auto& item : synthesized) {
        const ImplodeOptions options{item.mode, DictionarySize::size_4096};
        register_implode_rows(item, options);
        register_explode_rows(item, options);
    }
    for (const auto& [item, options] : demo) {
        if (item.name.starts_with("picture/") || item.name.starts_with("module/")) register_explode_rows(item, options);
    }
    for (const auto& item : synthesized) register_optimum_row(item, {item.mode, DictionarySize::size_4096});
    for (const auto& [item, options] : demo) register_optimum_row(item, options);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
