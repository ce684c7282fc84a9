#include "codec/implode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "explode_harness.h"
#include "sample_data.h"

namespace vx::codec {
namespace {

using testing::run_explode;
using Bytes = std::vector<std::uint8_t>;

constexpr LiteralMode modes[] = {LiteralMode::plain, LiteralMode::coded};
constexpr DictionarySize dictionaries[] = {DictionarySize::size_1024, DictionarySize::size_2048,
                                           DictionarySize::size_4096};

TEST(Implode, RoundTripsEverySampleInEveryMode) {
    for (const auto& sample : samples::test_samples()) {
        for (const auto mode : modes) {
            for (const auto dictionary : dictionaries) {
                SCOPED_TRACE(sample.name + " mode " + std::to_string(static_cast<int>(mode)) + " dictionary " +
                             std::to_string(static_cast<int>(dictionary)));
                const Bytes stream = implode(sample.data, {mode, dictionary});
                ASSERT_GE(stream.size(), 4u);
                EXPECT_EQ(stream[0], static_cast<std::uint8_t>(mode));
                EXPECT_EQ(stream[1], dictionary == DictionarySize::size_1024   ? 4
                                     : dictionary == DictionarySize::size_2048 ? 5
                                                                               : 6);
                const auto run = run_explode(stream);
                ASSERT_EQ(run.outcome.result, ExplodeResult::ok);
                EXPECT_EQ(run.output, sample.data);
                EXPECT_EQ(run.outcome.input_bytes_used, stream.size());
            }
        }
    }
}

// Header, then the end code alone (flag 1, length class 15 as seven 0 bits, extra bits 0xFF).
TEST(Implode, WritesTheEmptyStream) {
    EXPECT_EQ(implode({}), (Bytes{0x00, 0x06, 0x01, 0xFF}));
    EXPECT_EQ(implode({}, {LiteralMode::coded, DictionarySize::size_1024}), (Bytes{0x01, 0x04, 0x01, 0xFF}));
}

// The published example compresses to the published stream: no cheaper encoding of it exists.
TEST(Implode, ReproducesThePublishedTestVector) {
    const std::string text = "AIAIAIAIAIAIA";
    const Bytes input(text.begin(), text.end());
    EXPECT_EQ(implode(input, {LiteralMode::plain, DictionarySize::size_1024}),
              (Bytes{0x00, 0x04, 0x82, 0x24, 0x25, 0x8f, 0x80, 0x7f}));
}

// Long runs become chains of the longest copies, and repeats 3,000 bytes back are found only with
// the dictionary that reaches them.
TEST(Implode, FindsLongAndFarCopies) {
    EXPECT_LT(implode(Bytes(100000, 0)).size(), 700u);  // about 194 copies of 518 bytes, 24 bits each

    const Bytes block = samples::random_bytes(3000, 9);
    Bytes repeated;
    for (int i = 0; i < 8; ++i) repeated.insert(repeated.end(), block.begin(), block.end());
    const auto near_only = implode(repeated, {LiteralMode::plain, DictionarySize::size_2048}).size();
    const auto far = implode(repeated, {LiteralMode::plain, DictionarySize::size_4096}).size();
    EXPECT_GT(near_only, repeated.size());  // random bytes and nothing in reach: all literals
    EXPECT_LT(far, block.size() * 9 / 8 + 400);
}

// An input of several parse blocks (1 MiB each): runs, repeats and prose that cross the blocks' ends
// come back whole, the pieces handed to a sink are the stream the whole call returns, and cutting the
// parse at each block's end costs next to nothing against the same content parsed in one block.
TEST(Implode, ParsesAnInputOfManyBlocksInBoundedPieces) {
    const Bytes prose = samples::prose(300 * 1024, 5);
    Bytes input;
    while (input.size() < 3 * 1024 * 1024 + 777) {
        input.insert(input.end(), prose.begin(), prose.end());
        input.insert(input.end(), 5000, 0x41);  // a run that lands on a block's end once
    }
    for (const auto mode : modes) {
        SCOPED_TRACE(static_cast<int>(mode));
        const Bytes stream = implode(input, {mode, DictionarySize::size_4096});
        const auto run = run_explode(stream);
        ASSERT_EQ(run.outcome.result, ExplodeResult::ok);
        EXPECT_EQ(run.output, input);

        struct Pieces {
            Bytes bytes;
            std::size_t count = 0;
            std::size_t largest = 0;
        } pieces;
        implode(input, {mode, DictionarySize::size_4096}, [](const std::uint8_t* data, std::size_t count, void* context) {
            auto& p = *static_cast<Pieces*>(context);
            p.bytes.insert(p.bytes.end(), data, data + count);
            ++p.count;
            p.largest = std::max(p.largest, count);
        }, &pieces);
        EXPECT_EQ(pieces.bytes, stream);
        EXPECT_GT(pieces.count, 2u);
        EXPECT_LT(pieces.largest, 300u * 1024);

        // The first 1 MiB parsed alone and the whole: per byte of input, the whole is no dearer
        // than 0.01 % more.
        const Bytes first(input.begin(), input.begin() + 1024 * 1024);
        const double alone = static_cast<double>(implode(first, {mode, DictionarySize::size_4096}).size()) / first.size();
        EXPECT_LT(static_cast<double>(stream.size()) / input.size(), alone * 1.0001 + 1e-6);
    }
}

TEST(Implode, RefusesAnUnknownDictionarySize) {
    EXPECT_THROW(implode(Bytes{1, 2, 3}, {LiteralMode::plain, static_cast<DictionarySize>(8192)}),
                 std::invalid_argument);
}

}  // namespace
}  // namespace vx::codec
