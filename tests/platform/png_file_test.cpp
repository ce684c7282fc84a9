// Every PNG (a vxtool extract or preview, a vxplay shot, the screenshot key) is written as every other
// file is: whole or not at all, and under its own name in its own folder.
#include "host/png/png_file.h"

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <iostream>

#include <gtest/gtest.h>

#include "support/scratch_folder.h"

namespace vx::platform {
namespace {

using test::file_bytes;
using test::ScratchFolder;

std::vector<std::uint32_t> noise(int width, int height) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    std::uint32_t state = 12345;
    for (auto& pixel : pixels) pixel = (state = state * 1664525u + 1013904223u) >> 8;
    return pixels;
}

TEST(PngFile, WritesAPictureThatReadsBack) {
    ScratchFolder folder("png-round-trip");
    const auto pixels = noise(7, 5);
    write_png_rgb("shot.png", 7, 5, pixels);
    const PngPicture back = read_png_rgb("shot.png");
    EXPECT_EQ(back.width, 7);
    EXPECT_EQ(back.pixels, pixels);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"shot.png"});
}

// A link of the PNG's name that leads out of the folder is replaced by the picture; the file it
// named is not touched.
TEST(PngFile, ALinkOfItsNameIsReplacedNotFollowed) {
    ScratchFolder folder("png-link");
    std::filesystem::create_directories("d");
    test::write_bytes("victim", {'m', 'i', 'n', 'e'});
    std::filesystem::create_symlink("../victim", "d/Napkelte.png");
    write_png_rgb("d/Napkelte.png", 4, 4, noise(4, 4));
    EXPECT_EQ(file_bytes("victim"), (std::vector<std::uint8_t>{'m', 'i', 'n', 'e'}));
    EXPECT_FALSE(std::filesystem::is_symlink("d/Napkelte.png"));
    EXPECT_EQ(read_png_rgb("d/Napkelte.png").width, 4);
}

// On a full disk (here a file-size limit) the old file stays whole and nothing half-written is left.
TEST(PngFile, AWriteThatFailsLeavesTheOldFileWhole) {
    ScratchFolder folder("png-full");
    const std::vector<std::uint8_t> old(10'000, 0x5A);
    test::write_bytes("proof.png", old);
    const auto write_under_a_size_limit = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            write_png_rgb("proof.png", 200, 200, noise(200, 200));  // some 120,000 bytes: noise does not pack
            std::cerr << "written" << std::endl;
        } catch (const std::exception& error) {
            std::cerr << error.what() << std::endl;
        }
        std::_Exit(0);
    };
    EXPECT_EXIT(write_under_a_size_limit(), ::testing::ExitedWithCode(0), "proof.png: write failed after 4096 bytes");
    EXPECT_EQ(file_bytes("proof.png"), old);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"proof.png"});
}

}  // namespace
}  // namespace vx::platform
