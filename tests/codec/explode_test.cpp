#include "codec/explode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec/implode.h"
#include "explode_harness.h"
#include "sample_data.h"
#include "stream_builder.h"

namespace vx::codec {
namespace {

using testing::run_explode;
using testing::StreamBuilder;
using Bytes = std::vector<std::uint8_t>;

// The format's published example: 13 bytes "AIAIAIAIAIAIA", plain literals, 1,024-byte dictionary.
TEST(Explode, DecodesThePublishedTestVector) {
    const Bytes stream{0x00, 0x04, 0x82, 0x24, 0x25, 0x8f, 0x80, 0x7f};
    const auto run = run_explode(stream);
    EXPECT_EQ(run.outcome.result, ExplodeResult::ok);
    EXPECT_EQ(std::string(run.output.begin(), run.output.end()), "AIAIAIAIAIAIA");
    EXPECT_EQ(run.outcome.input_bytes_used, 8u);
    EXPECT_EQ(run.outcome.output_bytes, 13u);
}

// Every write but the last is 4,096 bytes; the last holds the rest, 0 bytes for a multiple of 4,096.
// Sizes around the decoder's internal batch of 8 chunks too. Every read asks for 2,048 bytes.
TEST(Explode, DeliversOutputInChunksOf4096) {
    for (const std::size_t size : {0u, 1u, 4095u, 4096u, 4097u, 12288u, 32767u, 32768u, 32769u, 36864u, 100001u}) {
        for (const bool zeros : {true, false}) {
            SCOPED_TRACE("size " + std::to_string(size) + (zeros ? " zeros" : " prose"));
            const Bytes input = zeros ? Bytes(size, 0) : samples::prose(size, 1);
            const auto run = run_explode(implode(input));
            ASSERT_EQ(run.outcome.result, ExplodeResult::ok);
            EXPECT_EQ(run.output, input);
            EXPECT_EQ(run.outcome.output_bytes, size);
            std::vector<std::size_t> expected(size / 4096, 4096);
            expected.push_back(size % 4096);
            EXPECT_EQ(run.write_sizes, expected);
            for (const std::size_t wanted : run.read_requests) EXPECT_EQ(wanted, 2048u);
        }
    }
}

// A byte string in which no two adjacent bytes occur twice (the start of a de Bruijn sequence of order
// 2 over 256 symbols): implode finds no match in it, so each byte is one 9-bit literal.
Bytes without_repeated_pairs(std::size_t size) {
    Bytes sequence;
    std::vector<int> a(2 * 256 + 1, 0);
    const auto generate = [&](auto&& self, int t, int p) -> void {
        if (sequence.size() >= size) return;
        if (t > 2) {
            if (2 % p == 0) {
                for (int i = 1; i <= p && sequence.size() < size; ++i) sequence.push_back(static_cast<std::uint8_t>(a[i]));
            }
            return;
        }
        a[t] = a[t - p];
        self(self, t + 1, p);
        for (int j = a[t - p] + 1; j < 256; ++j) {
            a[t] = j;
            self(self, t + 1, t);
        }
    };
    generate(generate, 1, 1);
    return sequence;
}

// A stream cut short tells exactly how many bytes it decoded before the cut, not only the whole
// chunks it delivered: with 9-bit literals, a cut after byte T leaves (T - 2) * 8 / 9 of them.
TEST(Explode, AFailedStreamCountsTheBytesItDecodedExactly) {
    const Bytes input = without_repeated_pairs(10000);
    const Bytes stream = implode(input, {LiteralMode::plain, DictionarySize::size_4096});
    ASSERT_GE(stream.size(), 2 + input.size() * 9 / 8) << "not literals only";
    for (const std::size_t cut : {3000u, 4610u, 5000u, 7001u}) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        const auto run = run_explode(std::span(stream).first(cut));
        EXPECT_EQ(run.outcome.result, ExplodeResult::input_exhausted);
        EXPECT_EQ(run.outcome.decoded_bytes, (cut - 2) * 8 / 9);
        EXPECT_EQ(run.outcome.output_bytes, run.outcome.decoded_bytes / 4096 * 4096);
        EXPECT_TRUE(std::equal(run.output.begin(), run.output.end(), input.begin()));
    }
    EXPECT_EQ(run_explode(stream).outcome.decoded_bytes, input.size());
}

// The read callback delivers whatever follows the stream (the archive's next blob); the decoder must
// still tell exactly where the stream ended, whichever bit of its last byte the end code finished in.
TEST(Explode, ReportsTheStreamLengthDespiteTrailingBytes) {
    const Bytes trailing = samples::random_bytes(5000, 77);
    for (const std::size_t size : {0u, 1u, 2u, 3u, 5u, 8u, 13u, 100u, 2047u, 2048u, 6000u}) {
        for (const auto mode : {LiteralMode::plain, LiteralMode::coded}) {
            SCOPED_TRACE("size " + std::to_string(size));
            const Bytes input = samples::prose(size, size + 3);
            const Bytes stream = implode(input, {mode, DictionarySize::size_2048});
            Bytes with_trailing = stream;
            with_trailing.insert(with_trailing.end(), trailing.begin(), trailing.end());
            const auto run = run_explode(with_trailing);
            ASSERT_EQ(run.outcome.result, ExplodeResult::ok);
            EXPECT_EQ(run.outcome.input_bytes_used, stream.size());
            EXPECT_EQ(run.output, input);
        }
    }
}

// An archive of streams back to back is split by decoding: each stream starts where the last ended.
TEST(Explode, SplitsConcatenatedStreams) {
    const std::vector<Bytes> blobs{samples::prose(3000, 1), Bytes(9000, 0xAA), samples::random_bytes(700, 2), {}};
    Bytes archive;
    for (std::size_t i = 0; i < blobs.size(); ++i) {
        const Bytes stream = implode(blobs[i], {i % 2 ? LiteralMode::coded : LiteralMode::plain, DictionarySize::size_4096});
        archive.insert(archive.end(), stream.begin(), stream.end());
    }
    const auto work = make_explode_work_area();
    std::size_t offset = 0;
    for (const Bytes& blob : blobs) {
        const auto run = run_explode(std::span(archive).subspan(offset), work.get());
        ASSERT_EQ(run.outcome.result, ExplodeResult::ok);
        EXPECT_EQ(run.output, blob);
        offset += run.outcome.input_bytes_used;
    }
    EXPECT_EQ(offset, archive.size());
}

// Every proper prefix of a stream lacks the end code: "input exhausted", never success. A failed
// stream delivers only whole 4,096-byte chunks of what it decoded.
TEST(Explode, RejectsEveryTruncation) {
    for (const auto mode : {LiteralMode::plain, LiteralMode::coded}) {
        const Bytes input = samples::prose(9000, 4);
        const Bytes stream = implode(input, {mode, DictionarySize::size_1024});
        const auto work = make_explode_work_area();
        for (std::size_t length = 0; length < stream.size(); ++length) {
            const auto run = run_explode(std::span(stream).first(length), work.get());
            ASSERT_EQ(run.outcome.result, ExplodeResult::input_exhausted) << "prefix of " << length;
            ASSERT_EQ(run.outcome.input_bytes_used, length) << "prefix of " << length;
            for (const std::size_t size : run.write_sizes) ASSERT_EQ(size, 4096u) << "prefix of " << length;
            ASSERT_EQ(Bytes(input.begin(), input.begin() + run.output.size()), run.output);
        }
    }
}

struct HeaderCase {
    const char* name;
    Bytes bytes;
    ExplodeResult expected;
};

TEST(Explode, ChecksTheHeader) {
    const std::vector<HeaderCase> cases{
        {"empty input", {}, ExplodeResult::input_exhausted},
        {"one byte", {0x00}, ExplodeResult::input_exhausted},
        {"header only", {0x00, 0x06}, ExplodeResult::input_exhausted},
        {"literal mode 2", {0x02, 0x06, 0x01, 0xFF}, ExplodeResult::bad_header},
        {"literal mode 0xFF", {0xFF, 0x04, 0x01, 0xFF}, ExplodeResult::bad_header},
        {"dictionary code 3", {0x00, 0x03, 0x01, 0xFF}, ExplodeResult::bad_header},
        {"dictionary code 7", {0x01, 0x07, 0x01, 0xFF}, ExplodeResult::bad_header},
        {"dictionary code 0", {0x00, 0x00, 0x01, 0xFF}, ExplodeResult::bad_header},
        // 00 06, then the end code alone: flag 1, length class 15 (seven 0 bits), extra bits 0xFF.
        {"empty stream", {0x00, 0x06, 0x01, 0xFF}, ExplodeResult::ok},
        {"empty stream, coded, 1,024", {0x01, 0x04, 0x01, 0xFF}, ExplodeResult::ok},
    };
    for (const auto& c : cases) {
        const auto run = run_explode(c.bytes);
        EXPECT_EQ(run.outcome.result, c.expected) << c.name;
        EXPECT_EQ(run.outcome.result == ExplodeResult::ok, static_cast<int>(run.outcome.result) == 0) << c.name;
    }
}

struct StreamCase {
    const char* name;
    Bytes stream;
    ExplodeResult expected;
    std::string output;
};

TEST(Explode, RejectsCopiesFromBeforeTheStart) {
    const std::vector<StreamCase> cases{
        {"copy first", StreamBuilder(0, 6).copy(3, 1).end(), ExplodeResult::damaged_stream, ""},
        {"one byte back too far", StreamBuilder(0, 6).literal('A').copy(2, 2).end(), ExplodeResult::damaged_stream, ""},
        {"far copy", StreamBuilder(1, 6).literal('A').literal('B').copy(40, 4000).end(), ExplodeResult::damaged_stream, ""},
        {"run from the first byte", StreamBuilder(0, 6).literal('A').copy(3, 1).end(), ExplodeResult::ok, "AAAA"},
        {"copy of everything", StreamBuilder(1, 4).literal('x').literal('y').copy(4, 2).end(), ExplodeResult::ok, "xyxyxy"},
    };
    for (const auto& c : cases) {
        const auto run = run_explode(c.stream);
        EXPECT_EQ(run.outcome.result, c.expected) << c.name;
        EXPECT_EQ(std::string(run.output.begin(), run.output.end()), c.output) << c.name;
    }
}

// A reused work area still holds the last stream's bytes; they must not count as this stream's output.
TEST(Explode, ForgetsThePreviousStreamInAReusedWorkArea) {
    const auto work = make_explode_work_area();
    ASSERT_EQ(run_explode(implode(samples::prose(5000, 8)), work.get()).outcome.result, ExplodeResult::ok);
    const auto run = run_explode(StreamBuilder(0, 6).literal('A').copy(10, 100).end(), work.get());
    EXPECT_EQ(run.outcome.result, ExplodeResult::damaged_stream);
}

}  // namespace
}  // namespace vx::codec
