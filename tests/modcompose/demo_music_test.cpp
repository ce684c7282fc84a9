// The demo issue's three modules, as built from their scores.

#include <gtest/gtest.h>
#include <libopenmpt/libopenmpt.hpp>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A file that cannot be opened is reported by name but does not stop the test: the caller gets an
// empty vector.
std::vector<char> read_module(const std::string& name) {
    std::ifstream in(std::string(VX_MUSIC_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DemoModule : public testing::TestWithParam<std::string> {};

TEST_P(DemoModule, IsAFourChannelProTrackerModule) {
    const auto bytes = read_module(GetParam());
    // An ASSERT, because the tag is read from bytes 1080 to 1083 next. The header ends there, so a
    // module needs more than 1,084 bytes to hold anything after it.
    ASSERT_GT(bytes.size(), 1084u);
    EXPECT_LT(bytes.size(), 200u * 1024u);
    EXPECT_EQ(std::string(bytes.begin() + 1080, bytes.begin() + 1084), "M.K.");
    openmpt::module module(bytes);
    EXPECT_EQ(module.get_metadata("type"), "mod");
    EXPECT_EQ(module.get_num_channels(), 4);
    EXPECT_EQ(module.get_num_samples(), 31);
}

// Test names may not contain a dot, so the suffix is cut off: "intro.mod" runs as "intro".
INSTANTIATE_TEST_SUITE_P(Issue, DemoModule, testing::Values("intro.mod", "one.mod", "two.mod"),
                         [](const auto& param_info) { return param_info.param.substr(0, param_info.param.find('.')); });

TEST(DemoMusic, IntroPlaysPatternsZeroAndOneThenTwoTwice) {
    openmpt::module module(read_module("intro.mod"));
    // Stops here on another length, so that orders 0 to 3 exist when they are queried.
    ASSERT_EQ(module.get_num_orders(), 4);
    const std::vector<int> order{module.get_order_pattern(0), module.get_order_pattern(1),
                                 module.get_order_pattern(2), module.get_order_pattern(3)};
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 2}));
    // The intro screen stays until the third song position begins.
    const double intro_seconds = module.set_position_order_row(2, 0);
    // The seek returns the time it reached, so this is how long orders 0 and 1 play together.
    EXPECT_GE(intro_seconds, 10.0);
    EXPECT_LE(intro_seconds, 20.0);
}

TEST(DemoMusic, MenuModulesLastAtLeastNinetySecondsBeforeTheyLoop) {
    for (const char* name : {"one.mod", "two.mod"}) {
        openmpt::module module(read_module(name));
        // An EXPECT, so a short first module does not keep the second from being measured.
        EXPECT_GE(module.get_duration_seconds(), 90.0) << name;
    }
}

}  // namespace
