// The picture viewer as a user sees it: fixture pictures built byte by byte, so that chunk boundaries,
// the palette's place and the header's cases fall where each test needs them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/vga/vga.h"
#include "support/fixture_content.h"
#include "support/issue_fixture.h"
#include "support/screen_compare.h"
#include "support/script_steps.h"
#include "support/vxplay_run.h"

namespace vx {
namespace {

using test::Bytes;
using test::IssueFixture;

using test::steps::open_menu;
constexpr const char* open_row_3 = "click 100 168\n";  // left column, row 3

// A picture stream: the 128-byte header with `height` at offset 14, run-length `body`, 0x0C, palette.
struct PictureBytes {
    int height = 480;
    Bytes body;
    std::vector<std::uint32_t> palette = std::vector<std::uint32_t>(256);

    Bytes stream() const {
        Bytes b;
        b.reserve(128 + body.size() + 1 + 768);
        b.resize(128, 0);
        b[0] = 0x0A;
        b[1] = 5;
        b[2] = 1;
        b[3] = 8;
        b[14] = static_cast<std::uint8_t>(height);
        b[15] = static_cast<std::uint8_t>(height >> 8);
        b.insert(b.end(), body.begin(), body.end());
        b.push_back(0x0C);
        for (const std::uint32_t c : palette) {
            b.push_back(static_cast<std::uint8_t>(c >> 16));
            b.push_back(static_cast<std::uint8_t>(c >> 8));
            b.push_back(static_cast<std::uint8_t>(c));
        }
        return b;
    }
    void pixels(std::uint8_t value, int count) {
        for (int i = 0; i < count; ++i) body.push_back(value);
    }
    void run(std::uint8_t value, int length) {
        body.push_back(static_cast<std::uint8_t>(0xC0 | length));
        body.push_back(value);
    }
    // Runs of `value` up to `total` decoded pixels.
    void fill_to(std::uint8_t value, std::size_t total) {
        std::size_t have = decoded().size();
        while (have < total) {
            const int n = static_cast<int>(std::min<std::size_t>(63, total - have));
            run(value, n);
            have += static_cast<std::size_t>(n);
        }
    }
    // The body as pixels, decoded the plain way.
    std::vector<std::uint8_t> decoded() const {
        std::vector<std::uint8_t> out;
        for (std::size_t i = 0; i < body.size(); ++i) {
            if ((body[i] & 0xC0) == 0xC0 && i + 1 < body.size()) {
                const int n = (body[i] & 0x3F) == 0 ? 1 : body[i] & 0x3F;
                out.insert(out.end(), static_cast<std::size_t>(n), body[++i]);
            } else {
                out.push_back(body[i]);
            }
        }
        return out;
    }
};

// Colours that survive the DAC's 6 bits exactly, so that a screenshot shows the palette's own values.
std::uint32_t dac_exact(int red6, int green6, int blue6) {
    return (static_cast<std::uint32_t>(platform::dac_to_8bit(static_cast<std::uint8_t>(red6))) << 16) |
           (static_cast<std::uint32_t>(platform::dac_to_8bit(static_cast<std::uint8_t>(green6))) << 8) |
           platform::dac_to_8bit(static_cast<std::uint8_t>(blue6));
}

std::vector<std::uint32_t> test_palette() {
    std::vector<std::uint32_t> p(256);
    for (int i = 0; i < 256; ++i) p[static_cast<std::size_t>(i)] = dac_exact(i % 64, (i * 5) % 64, 63 - i % 64);
    return p;
}

struct Shown {
    test::VxplayResult result;
    platform::PngPicture picture;
    platform::PngPicture after;
};

Shown show(const std::string& name, const Bytes& picture, const std::string& close = "click 500 300\n") {
    IssueFixture issue(name);
    issue.set_row(0, 3, data::kind_picture, "Fixture picture", picture);
    issue.write();
    Shown s;
    s.result = test::run_vxplay(issue.folder(), std::string(open_menu) + open_row_3 + "shot picture.png\n" + close +
                                                    "shot after.png\n" + test::steps::dos);
    EXPECT_EQ(s.result.exit_code, 0) << s.result.standard_error;
    s.picture = test::read_shot(issue.folder(), "picture.png");
    s.after = test::read_shot(issue.folder(), "after.png");
    return s;
}

void expect_screen(const platform::PngPicture& shot, const std::vector<std::uint8_t>& indices,
                   const std::vector<std::uint32_t>& palette, const std::string& what) {
    ASSERT_EQ(shot.width * shot.height, 640 * 480) << what;
    int wrong = 0;
    for (std::size_t i = 0; i < 640u * 480u; ++i) {
        const std::uint32_t expected = i < indices.size() ? palette[indices[i]] : palette[0];
        if (shot.pixels[i] != expected && ++wrong < 4) ADD_FAILURE() << what << ": pixel " << i;
    }
    EXPECT_EQ(wrong, 0) << what;
}

TEST(PictureViewer, RunCodeAsTheLastByteOfAChunkTakesItsValueFromTheNext) {
    PictureBytes p;
    p.palette = test_palette();
    p.pixels(0x11, 4095 - 128);  // the run code lands on stream byte 4095, the first chunk's last
    p.run(0x22, 5);
    p.fill_to(0x33, 640 * 480);
    ASSERT_EQ(p.stream()[4095], 0xC5);
    const Shown s = show("picture-split-run", p.stream());
    expect_screen(s.picture, p.decoded(), p.palette, "split run");
}

// A short picture: its palette bytes are pixels too, and its last byte is a run code whose value
// never comes. The pixels up to it are shown, the screen after them stays clear: nothing the decoder
// stores ahead of its pixels is left behind at the stream's end. The palette's tail is a run of 2,
// then runs of 1 (two bytes a pixel, the fewest pixels a byte can make) and a run code alone; the
// pixels in front of the palette put the stream's end at every distance from where the decoder's
// bulk steps stop.
TEST(PictureViewer, ShortPictureEndingInARunCodeLeavesTheScreenClearAfterItsPixels) {
    for (int leading_pixels = 64; leading_pixels < 128; leading_pixels += 5) {
        SCOPED_TRACE(std::to_string(leading_pixels) + " pixels before the palette");
        constexpr int one_pixel_runs = 15;
        PictureBytes p;
        p.pixels(0x11, leading_pixels);
        // Every palette byte below 0xC0 (a one-pixel code) but the tail's.
        for (int i = 0; i < 256; ++i) p.palette[static_cast<std::size_t>(i)] = dac_exact(i % 48, (i * 5) % 48, 47 - i % 48);
        Bytes tail{0xC2, 0x44};
        for (int i = 0; i < one_pixel_runs; ++i) tail.insert(tail.end(), {0xC1, 0x55});
        tail.push_back(0xC1);
        ASSERT_EQ(tail.size() % 3, 0u);
        const std::size_t first_entry = 256 - tail.size() / 3;
        for (std::size_t k = 0; k < tail.size() / 3; ++k) {
            p.palette[first_entry + k] =
                (std::uint32_t{tail[3 * k]} << 16) | (std::uint32_t{tail[3 * k + 1]} << 8) | tail[3 * k + 2];
        }
        const Bytes stream = p.stream();
        std::vector<std::uint8_t> expected;
        for (std::size_t i = 128; i + 1 < stream.size(); ++i) {
            if ((stream[i] & 0xC0) != 0xC0) {
                expected.push_back(stream[i]);
            } else {
                expected.insert(expected.end(), (stream[i] & 0x3F) == 0 ? 1u : stream[i] & 0x3Fu, stream[i + 1]);
                ++i;
            }
        }
        ASSERT_EQ(expected.back(), 0x55);
        const Shown s = show("picture-short-open-run-" + std::to_string(leading_pixels), stream);
        expect_screen(s.picture, expected, p.palette, "short picture");
    }
}

TEST(PictureViewer, PaletteComesFromTheLastOneOrTwoChunks) {
    struct Case {
        const char* name;
        std::size_t last_chunk;  // stream length modulo 4,096
    };
    for (const Case c : {Case{"picture-last-chunk-300", 300}, Case{"picture-last-chunk-767", 767},
                         Case{"picture-last-chunk-768", 768}, Case{"picture-multiple-of-4096", 0}}) {
        PictureBytes p;
        p.palette = test_palette();
        p.fill_to(0x40, 640 * 480 - 2000);
        // Single pixels up to the wanted length, then the rest of the screen in runs.
        while ((128 + p.body.size() + 769 + 63 * 2) % 4096 != c.last_chunk) p.pixels(static_cast<std::uint8_t>(p.body.size() % 190), 1);
        p.fill_to(0x41, 640 * 480 + 63 * 0);
        while (p.stream().size() % 4096 != c.last_chunk) p.pixels(0x42, 1);  // past the screen: never shown
        const Shown s = show(c.name, p.stream());
        expect_screen(s.picture, p.decoded(), p.palette, c.name);
    }
}

TEST(PictureViewer, HeaderTwoHundredShowsTheMode13hScreenAndThe640x480ModeReturns) {
    PictureBytes p;
    p.height = 200;
    p.palette = test_palette();
    for (int i = 0; i < 320 * 200; ++i) p.pixels(static_cast<std::uint8_t>((i % 320) / 2), 1);
    const Shown s = show("picture-200", p.stream());
    ASSERT_EQ(s.picture.width, 320);
    ASSERT_EQ(s.picture.height, 200);
    for (int x : {0, 100, 319}) EXPECT_EQ(s.picture.pixels[static_cast<std::size_t>(150 * 320 + x)], p.palette[static_cast<std::size_t>(x / 2)]);
    EXPECT_EQ(s.after.width, 640);
    EXPECT_GT(test::trace_index(s.result, "mode 640x480", test::trace_index(s.result, "mode 320x200")), 0);
}

TEST(PictureViewer, HeaderThreeHundredFiftyBlanksFromRow349Down) {
    PictureBytes p;
    p.height = 350;
    p.palette = test_palette();
    p.palette[0] = dac_exact(0, 0, 0);
    p.fill_to(0x07, 640 * 480);
    const Shown s = show("picture-350", p.stream());
    EXPECT_EQ(s.picture.pixels[348 * 640 + 10], p.palette[7]);
    EXPECT_EQ(s.picture.pixels[349 * 640 + 10], 0u);
    EXPECT_EQ(s.picture.pixels[479 * 640 + 639], 0u);
}

TEST(PictureViewer, NarrowerPictureShowsShearedAsOneStreamOfPixels) {
    // 320 pixels a row: each row continues on the same screen row, so the screen shows two rows a line.
    const Bytes picture = test::make_pcx(
        320, 480, [](int x, int y) { return static_cast<std::uint8_t>(y % 2 == 0 ? x / 2 : 200); },
        [](int i) { return dac_exact(i % 64, 0, 32); });
    const Shown s = show("picture-narrow", picture);
    EXPECT_EQ(s.picture.pixels[0 * 640 + 10], dac_exact(5, 0, 32));    // source row 0
    EXPECT_EQ(s.picture.pixels[0 * 640 + 330], dac_exact(200 % 64, 0, 32));  // source row 1 on the same line
}

TEST(PictureViewer, DosButtonClosesThePictureWithoutQuitting) {
    const Shown s = show("picture-dos", test::make_test_picture(), test::steps::dos);
    const int closed = test::trace_index(s.result, "shot picture.png");
    EXPECT_GT(test::trace_index(s.result, "mode 640x480", closed), closed);
    EXPECT_TRUE(test::traced(s.result, "shot after.png"));
    EXPECT_EQ(s.after.width, 640);
}

TEST(PictureViewer, CursorComesBackWhereTheRowWasClicked) {
    IssueFixture issue("picture-cursor");
    issue.set_row(0, 3, data::kind_picture, "Fixture picture", test::make_test_picture());
    issue.write();
    const auto result = test::run_vxplay(issue.folder(), std::string(open_menu) + open_row_3 +
                                                             "move 500 300\nclick 520 320\nframes 2\nshot back.png\n" + test::steps::dos);
    ASSERT_EQ(result.exit_code, 0) << result.standard_error;
    EXPECT_TRUE(test::traced(result, "mouse set position 200 336 -> 200 336"));
    const auto shot = test::read_shot(issue.folder(), "back.png");
    // The arrow's tip is colour 0xC5, (41, 41, 26).
    EXPECT_EQ(shot.pixels[168 * 640 + 100], dac_exact(41, 41, 26));
}

TEST(PictureViewer, PictureWrittenByImageMagickLooksAsImageMagickDecodesIt) {
    if (std::system("command -v convert >/dev/null 2>&1") != 0) GTEST_SKIP() << "ImageMagick's convert is missing";
    const std::filesystem::path folder = std::filesystem::path(VX_TEST_TMP) / "picture-imagemagick-source";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        std::ofstream ppm(folder / "source.ppm", std::ios::binary);
        ppm << "P6\n640 480\n255\n";
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                // 256 colours at most, so that ImageMagick keeps every one of them exactly.
                const std::uint32_t c = dac_exact((x / 40) % 16 * 4, (y / 30) % 16 * 4 + 1, 40);
                ppm.put(static_cast<char>(c >> 16)).put(static_cast<char>(c >> 8)).put(static_cast<char>(c));
            }
        }
    }
    const std::string convert = "cd '" + folder.string() + "' && convert source.ppm -type Palette PCX:picture.pcx" +
                                " && convert picture.pcx reference.png";
    ASSERT_EQ(std::system(convert.c_str()), 0);
    std::ifstream in(folder / "picture.pcx", std::ios::binary);
    const Bytes pcx{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_GT(pcx.size(), 128u);
    ASSERT_EQ(pcx[3], 8) << "ImageMagick wrote no 8-bit PCX";
    ASSERT_EQ(pcx[65], 1) << "ImageMagick wrote no single-plane PCX";

    const Shown s = show("picture-imagemagick", pcx);
    const auto reference = platform::read_png_rgb(folder / "reference.png");
    ASSERT_EQ(reference.width, 640);
    EXPECT_EQ(s.picture.pixels, reference.pixels);
}

}  // namespace
}  // namespace vx
