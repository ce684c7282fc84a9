// Both directions against StormLib: its streams explode with ours byte-exact, and ours with it.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "codec/implode.h"
#include "explode_harness.h"
#include "sample_data.h"
#include "stormlib_oracle.h"

namespace vx::codec {
namespace {

// Built on the first call and kept until the program ends, so the references handed out by
// sample() stay valid and the pictures are not generated again for each test.
const std::vector<samples::Sample>& all_samples() {
    static const auto samples = samples::test_samples();
    return samples;
}

using CrossCase = std::tuple<std::size_t, LiteralMode, DictionarySize>;

// The parameter carries an index into all_samples() instead of the bytes, which keeps the many
// parameter copies small.
class StormLibCross : public ::testing::TestWithParam<CrossCase> {
protected:
    const samples::Sample& sample() const { return all_samples()[std::get<0>(GetParam())]; }
    ImplodeOptions options() const { return {std::get<1>(GetParam()), std::get<2>(GetParam())}; }
};

TEST_P(StormLibCross, OurExplodeDecodesStormLibStreams) {
    const auto stream = oracle::stormlib_implode(sample().data, options());
    const auto run = testing::run_explode(stream);
    ASSERT_EQ(run.outcome.result, ExplodeResult::ok);
    EXPECT_EQ(run.output, sample().data);
    // The decoder must stop exactly at the end of the stream, neither leaving bytes over nor
    // asking for more.
    EXPECT_EQ(run.outcome.input_bytes_used, stream.size());
}

TEST_P(StormLibCross, StormLibDecodesOurStreams) {
    if (sample().data.empty()) {
        // StormLib's explode refuses any stream of 4 bytes or fewer, its own empty stream too;
        // ours must then be that very stream.
        EXPECT_EQ(implode(sample().data, options()), oracle::stormlib_implode(sample().data, options()));
        return;
    }
    const auto decoded = oracle::stormlib_explode(implode(sample().data, options()));
    // Must be an ASSERT: the next line dereferences the optional, which is undefined when it is
    // empty.
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, sample().data);
}

std::vector<std::size_t> sample_indices() {
    std::vector<std::size_t> indices(all_samples().size());
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = i;
    return indices;
}

// 18 samples, 2 literal modes and 3 dictionaries make 108 cases, and each runs both tests above.
INSTANTIATE_TEST_SUITE_P(
    AllSamples, StormLibCross,
    ::testing::Combine(::testing::ValuesIn(sample_indices()), ::testing::Values(LiteralMode::plain, LiteralMode::coded),
                       ::testing::Values(DictionarySize::size_1024, DictionarySize::size_2048, DictionarySize::size_4096)),
    [](const ::testing::TestParamInfo<CrossCase>& param_info) {
        // GoogleTest needs a unique name for each case, so all three parameters go into it.
        return all_samples()[std::get<0>(param_info.param)].name +
               (std::get<1>(param_info.param) == LiteralMode::coded ? "_coded_" : "_plain_") +
               std::to_string(static_cast<int>(std::get<2>(param_info.param)));
    });

}  // namespace
}  // namespace vx::codec
