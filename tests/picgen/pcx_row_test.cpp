// The run-length code of single rows: lengths at the 63 limit, values that must be written as runs.
#include <gtest/gtest.h>

#include <vector>

#include "pcx_decoding.h"
#include "pcx_writer.h"

namespace vx::picgen {
namespace {

std::vector<std::uint8_t> repeat(std::uint8_t value, int count) {
    return std::vector<std::uint8_t>(static_cast<std::size_t>(count), value);
}

std::vector<std::uint8_t> concat(std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

struct RowCase {
    const char* name;
    std::vector<std::uint8_t> row;
    std::vector<std::uint8_t> expected;  // the exact code
};

TEST(PcxRow, EncodesRunsAndHighValuesExactly) {
    const RowCase cases[] = {
        {"plain pixels stay single bytes", {1, 2, 3, 0xBF}, {1, 2, 3, 0xBF}},
        {"a high value alone becomes a run of one", {0xC0, 5, 0xFF}, {0xC1, 0xC0, 5, 0xC1, 0xFF}},
        {"a run of two", {7, 7, 8}, {0xC2, 7, 8}},
        {"63 is the longest run", repeat(9, 63), {0xFF, 9}},
        // 130 = 63 + 63 + 4.
        {"longer runs are split", repeat(0xD0, 130), {0xFF, 0xD0, 0xFF, 0xD0, 0xC4, 0xD0}},
        {"a run of 64 leaves one high pixel as its own run", repeat(0xC8, 64), {0xFF, 0xC8, 0xC1, 0xC8}},
        {"runs between singles", concat({{4}, repeat(5, 3), {6}}), {4, 0xC3, 5, 6}},
    };
    for (const RowCase& c : cases) {
        std::vector<std::uint8_t> code;
        art_kit::append_pcx_row(code, c.row.data(), static_cast<int>(c.row.size()));
        EXPECT_EQ(code, c.expected) << c.name;
        testing::DecodedRows decoded;
        EXPECT_FALSE(testing::decode_rows(code, 0, static_cast<int>(c.row.size()), 1, decoded)) << c.name;
        EXPECT_EQ(decoded.pixels, c.row) << c.name;
        EXPECT_EQ(decoded.end, code.size()) << c.name;
    }
}

TEST(PcxRow, RunsStopAtTheEndOfEachRow) {
    // Two rows of the same colour: the code of each row stands alone, so two rows give twice one row.
    const std::vector<std::uint8_t> pixels = repeat(3, 2 * 40);
    std::vector<std::uint8_t> code;
    art_kit::append_pcx_row(code, pixels.data(), 40);
    art_kit::append_pcx_row(code, pixels.data() + 40, 40);
    EXPECT_EQ(code, (std::vector<std::uint8_t>{0xE8, 3, 0xE8, 3}));
}

}  // namespace
}  // namespace vx::picgen
