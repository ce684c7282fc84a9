// Checks every file the build's generator run wrote (the exact PCX and PIC layouts the reader depends
// on), then runs the generator again with another number of threads and expects the same bytes.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "pcx_decoding.h"

namespace vx::picgen {
namespace {

namespace fs = std::filesystem;

const char* const pcx_files[] = {
    "art/title.pcx",          "pictures/sunrise.pcx",   "pictures/raytrace.pcx", "pictures/mandel.pcx",
    "pictures/julia.pcx",     "pictures/plasma.pcx",    "pictures/poster.pcx",   "pictures/pixelcity.pcx",
    "pictures/mountains.pcx", "pictures/space.pcx",     "pictures/tunnel.pcx",   "pictures/underwater.pcx",
    "pictures/castle.pcx",
};
const char* const intro_file = "art/intro.pic";

std::vector<std::uint8_t> read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int u16(const std::vector<std::uint8_t>& d, std::size_t at) { return d[at] | d[at + 1] << 8; }

// A real picture uses many colours (even the pixel art, drawn with a few dozen); a blank or flat one
// would not.
std::size_t distinct_values(const std::vector<std::uint8_t>& pixels) {
    return std::set<std::uint8_t>(pixels.begin(), pixels.end()).size();
}

const fs::path build_output = VX_PICGEN_BUILD_OUTPUT;

TEST(GeneratedFiles, PcxPicturesHaveTheReadersLayout) {
    for (const char* name : pcx_files) {
        SCOPED_TRACE(name);
        const std::vector<std::uint8_t> d = read_bytes(build_output / name);
        ASSERT_GT(d.size(), 128u + 769u);
        EXPECT_EQ(d[0], 0x0A);  // manufacturer
        EXPECT_EQ(d[1], 5);     // version
        EXPECT_EQ(d[2], 1);     // encoding
        EXPECT_EQ(d[3], 8);     // bits per pixel
        EXPECT_EQ(u16(d, 4), 0);
        EXPECT_EQ(u16(d, 6), 0);
        EXPECT_EQ(u16(d, 8), 639);
        EXPECT_EQ(u16(d, 10), 479);
        EXPECT_EQ(u16(d, 12), 640);
        EXPECT_EQ(u16(d, 14), 480);  // the field the viewer reads to choose its screen mode
        EXPECT_EQ(d[64], 0);         // reserved
        EXPECT_EQ(d[65], 1);         // planes
        EXPECT_EQ(u16(d, 66), 640);  // bytes per line
        EXPECT_EQ(u16(d, 68), 1);    // palette info
        for (std::size_t i = 70; i < 128; ++i) EXPECT_EQ(d[i], 0) << "header byte " << i;

        testing::DecodedRows decoded;
        const auto error = testing::decode_rows(d, 128, 640, 480, decoded);
        ASSERT_FALSE(error) << *error;
        EXPECT_EQ(decoded.pixels.size(), 307'200u);
        EXPECT_GE(distinct_values(decoded.pixels), 16u);
        // The data ends exactly where the marker and the palette begin.
        ASSERT_EQ(decoded.end, d.size() - 769);
        EXPECT_EQ(d[decoded.end], 0x0C);
        const std::size_t palette = d.size() - 768;
        for (std::size_t i = 0; i < 48; ++i) EXPECT_EQ(d[16 + i], d[palette + i]) << "16-colour field byte " << i;
    }
}

TEST(GeneratedFiles, IntroPictureHasThePicLayout) {
    const std::vector<std::uint8_t> d = read_bytes(build_output / intro_file);
    ASSERT_EQ(d.size(), 64'800u);
    EXPECT_EQ(u16(d, 0), 0x9119);
    EXPECT_EQ(u16(d, 2), 320);
    EXPECT_EQ(u16(d, 4), 200);
    EXPECT_EQ(u16(d, 6), 0);
    EXPECT_EQ(u16(d, 8), 0);
    EXPECT_EQ(d[10], 8);  // bits per pixel
    EXPECT_EQ(d[11], 0);  // compression
    EXPECT_EQ(u16(d, 12) | u16(d, 14) << 16, 64'000);
    for (std::size_t i = 16; i < 32; ++i) EXPECT_EQ(d[i], 0) << "reserved byte " << i;
    for (std::size_t i = 32; i < 800; ++i) EXPECT_LE(d[i], 63) << "palette byte " << i - 32;
    EXPECT_GE(distinct_values({d.begin() + 800, d.end()}), 16u);
}

TEST(GeneratedFiles, AnotherRunWithOtherThreadCountsWritesTheSameBytes) {
    // A folder of this process's own: other builds on the machine may run this test at the same time.
    const fs::path again = fs::path(::testing::TempDir()) / ("vx_picgen_again-" + std::to_string(::getpid()));
    fs::remove_all(again);
    // The build's run used one thread per core; this one uses three.
    const std::string command =
        std::string("\"") + VX_PICGEN_PROGRAM + "\" \"" + again.string() + "\" --threads 3";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::vector<std::string> names(std::begin(pcx_files), std::end(pcx_files));
    names.push_back(intro_file);
    for (const std::string& name : names) {
        const std::vector<std::uint8_t> built = read_bytes(build_output / name), rerun = read_bytes(again / name);
        EXPECT_FALSE(built.empty()) << name;
        EXPECT_TRUE(built == rerun) << name << " differs between runs";
    }
    fs::remove_all(again);
}

}  // namespace
}  // namespace vx::picgen
