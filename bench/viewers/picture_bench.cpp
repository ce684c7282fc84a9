// Decoding and showing one 640x480 picture (fades excluded), beside the explode of the same blob
// alone: what the streaming run-length decoder adds to the decompression.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "backends/headless/headless_backend.h"
#include "shell/reader.h"
#include "support/issue_fixture.h"
#include "viewers/picture_viewer.h"

namespace {

// The demo issue's title picture; the build makes it before the benchmarks.
vx::test::Bytes benchmark_picture() {
    const char* path = VX_TITLE_PICTURE;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(std::string(path) + ": the demo issue's title picture is missing; build it first");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The setup the three benchmarks share: a one-picture issue on disk, opened by a reader on the
// headless backend. Members are destroyed in reverse order, so the reader goes before the
// platform, backend and tables it was built from.
struct PictureBench {
    PictureBench() : issue("bench-picture") {
        // Row (0, 0) is the one the benchmarks find again as menu_table[0], from which they take
        // the blob's offset.
        issue.set_row(0, 0, vx::data::kind_picture, "Benchmark picture", benchmark_picture());
        tables = issue.write();
        // The archive layer opens the issue file by its bare name, so the current folder must be
        // the fixture's before a blob is exploded.
        std::filesystem::current_path(issue.folder());
        pc = std::make_unique<vx::platform::Platform>(backend, nullptr);
        reader = std::make_unique<vx::Reader>(*pc, tables);
        pc->set_display_mode(2);
    }
    vx::test::IssueFixture issue;
    vx::data::IssueTables tables;
    vx::platform::HeadlessBackend backend{""};
    std::unique_ptr<vx::platform::Platform> pc;
    std::unique_ptr<vx::Reader> reader;
};

// Built on the first call. Each benchmark calls this ahead of its loop, so the setup is not in the
// measured time.
PictureBench& bench() {
    static PictureBench b;
    return b;
}

void discard(const std::uint8_t*, std::size_t, void*) {}

// Every iteration also opens the issue file and seeks to the blob, because explode_blob keeps no
// file open between calls.
void BM_ExplodeAlone(benchmark::State& state) {
    PictureBench& b = bench();
    const std::uint32_t offset = b.tables.menu_table[0].offset;
    for (auto _ : state) vx::archive::explode_blob(b.reader->archive, offset, discard, nullptr);
}
BENCHMARK(BM_ExplodeAlone)->Unit(benchmark::kMillisecond);

void BM_DecodeAndShowPicture(benchmark::State& state) {
    PictureBench& b = bench();
    const std::uint32_t offset = b.tables.menu_table[0].offset;
    for (auto _ : state) vx::viewers::decode_picture(*b.reader, offset);
}
BENCHMARK(BM_DecodeAndShowPicture)->Unit(benchmark::kMillisecond);

// Copies each chunk with its boundaries intact, so that the replay hands the decoder the same
// pieces as a streaming run does.
void keep(const std::uint8_t* data, std::size_t count, void* context) {
    auto& chunks = *static_cast<std::vector<std::vector<std::uint8_t>>*>(context);
    chunks.emplace_back(data, data + count);
}

// The run-length decoding onto the screen alone, over the chunks the explode delivered once before.
void BM_DecodeChunksAlone(benchmark::State& state) {
    PictureBench& b = bench();
    const std::uint32_t offset = b.tables.menu_table[0].offset;
    std::vector<std::vector<std::uint8_t>> chunks;
    vx::archive::explode_blob(b.reader->archive, offset, keep, &chunks);
    for (auto _ : state) {
        // The decoder carries its state from chunk to chunk. Without a fresh PictureStream, every
        // pass after the first would carry on from the end of the one before.
        b.reader->picture = vx::viewers::PictureStream{};
        for (const auto& chunk : chunks) vx::viewers::decode_picture_chunk(*b.reader, chunk.data(), chunk.size());
    }
}
BENCHMARK(BM_DecodeChunksAlone)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
