// PNG pictures are packed in the reader's formats: a photo made here is shown by the viewer with no
// more error than the quantiser's, a picture of another size is refused unless --fit, which scales it
// and centres it on black, and a PNG intro picture becomes the 64,800-byte PIC.
#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "host/png/png_file.h"
#include "support/script_steps.h"
#include "support/vxplay_run.h"
#include "vxtool/source_fixture.h"

namespace vx::test {
namespace {

// A smooth picture of many thousands of colours, as a photo has: two ramps and a ripple.
std::vector<std::uint32_t> photo_pixels(int width, int height) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto r = static_cast<std::uint32_t>(x * 255 / (width - 1));
            const auto g = static_cast<std::uint32_t>(y * 255 / (height - 1));
            const auto b = static_cast<std::uint32_t>(std::lround(127.5 + 127.5 * std::sin((x + 2 * y) / 37.0)));
            pixels[static_cast<std::size_t>(y) * width + x] = (r << 16) | (g << 8) | b;
        }
    }
    return pixels;
}

Bytes png_bytes(const std::filesystem::path& scratch, int width, int height) {
    const std::filesystem::path path = scratch / "photo.png";
    std::filesystem::create_directories(scratch);
    platform::write_png_rgb(path, width, height, photo_pixels(width, height));
    return read_file(path);
}

// The mean over pixels and channels of the squared difference.
double mean_square_error(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (const int shift : {16, 8, 0}) {
            const double d = static_cast<double>((a[i] >> shift) & 0xFF) - static_cast<double>((b[i] >> shift) & 0xFF);
            sum += d * d;
        }
    }
    return sum / (3.0 * static_cast<double>(a.size()));
}

double reported_error(const std::string& messages) {
    const std::string key = "mean square error ";
    const std::size_t at = messages.find(key);
    return at == std::string::npos ? -1 : std::strtod(messages.c_str() + at + key.size(), nullptr);
}

// Packs the fixture and shows the picture row; returns the shot.
platform::PngPicture shown_picture(const SourceFixture& fixture) {
    const std::filesystem::path folder = fixture.root() / "run";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(fixture.output(), folder / "RO#44.EXE", std::filesystem::copy_options::overwrite_existing);
    const VxplayResult run = run_vxplay(folder, test::steps::open_menu + "click 100 168\nshot picture.png\n");
    EXPECT_TRUE(traced(run, "mode 640x480") || run.exit_code == 124) << run.standard_error;
    return read_shot(folder, "picture.png");
}

TEST(PngPicture, APhotoIsShownWithNoMoreThanTheQuantisersError) {
    SourceFixture fixture("png-photo");
    fixture.manifest[11] = "picture    Napkelte            pictures/photo.png";
    fixture.source_files["pictures/photo.png"] = png_bytes(fixture.root() / "made", 640, 480);
    fixture.write();
    const ToolRun packed = fixture.pack();
    ASSERT_EQ(packed.exit_code, 0) << packed.standard_error;
    EXPECT_NE(packed.standard_error.find("photo.png: changed for the reader: quantised to 256 colours"),
              std::string::npos)
        << packed.standard_error;
    const double quantiser_error = reported_error(packed.standard_error);
    ASSERT_GT(quantiser_error, 0.0) << packed.standard_error;

    const platform::PngPicture shot = shown_picture(fixture);
    ASSERT_EQ(shot.width, 640);
    ASSERT_EQ(shot.height, 480);
    const double shown_error = mean_square_error(shot.pixels, photo_pixels(640, 480));
    // The viewer adds nothing: the cursor sprite (16x16) at the click may add a little.
    EXPECT_LE(shown_error, quantiser_error + 1.0) << "shown " << shown_error << ", quantiser " << quantiser_error;
    EXPECT_LT(shown_error, 130.0);  // a peak signal-to-noise ratio above 27 dB
}

TEST(PngPicture, AnotherSizeIsRefusedUnlessFitWhichCentresItOnBlack) {
    SourceFixture fixture("png-fit");
    fixture.manifest[11] = "picture    Napkelte            pictures/photo.png";
    fixture.source_files["pictures/photo.png"] = png_bytes(fixture.root() / "made", 800, 400);
    fixture.write();
    const ToolRun refused = fixture.pack();
    EXPECT_EQ(refused.exit_code, 1);
    EXPECT_NE(refused.standard_error.find("photo.png: 800x400; a picture is 640x480 (--fit"), std::string::npos)
        << refused.standard_error;

    const ToolRun fitted = fixture.pack({"--fit"});
    ASSERT_EQ(fitted.exit_code, 0) << fitted.standard_error;
    EXPECT_NE(fitted.standard_error.find("photo.png: changed for the reader: scaled from 800x400 to fit 640x480"),
              std::string::npos)
        << fitted.standard_error;
    // 800x400 becomes 640x320, rows 80 to 399; black above and below.
    const platform::PngPicture shot = shown_picture(fixture);
    ASSERT_EQ(shot.height, 480);
    const auto at = [&](int x, int y) { return shot.pixels[static_cast<std::size_t>(y) * 640 + x]; };
    for (const int y : {0, 40, 79, 400, 440, 479}) EXPECT_EQ(at(600, y), 0u) << "row " << y;
    EXPECT_NE(at(600, 81), 0u);
    EXPECT_NE(at(600, 398), 0u);
    // The left edge of the scaled photo is the original's left edge: red 0, and its right edge red 255.
    EXPECT_LT((at(2, 240) >> 16) & 0xFF, 24u);
    EXPECT_GT((at(637, 240) >> 16) & 0xFF, 230u);
}

TEST(PngPicture, APngIntroPictureBecomesTheIntroLayout) {
    SourceFixture fixture("png-intro");
    fixture.manifest[2] = "intro-picture  art/intro.png";
    fixture.source_files["art/intro.png"] = png_bytes(fixture.root() / "made", 320, 200);
    fixture.write();
    const ToolRun packed = fixture.pack();
    ASSERT_EQ(packed.exit_code, 0) << packed.standard_error;
    EXPECT_NE(packed.standard_error.find("intro.png: changed for the reader"), std::string::npos);
    const std::filesystem::path out = fixture.root() / "out";
    ASSERT_EQ(run_vxtool({"extract", fixture.output().string(), out.string()}).exit_code, 0);
    const Bytes pic = read_file(out / "intro-picture.pic");
    ASSERT_EQ(pic.size(), 64800u);
    EXPECT_EQ(pic[0], 0x19);
    EXPECT_EQ(pic[1], 0x91);
    // The extracted PNG of it is the photo within the quantiser's error.
    const platform::PngPicture shown = platform::read_png_rgb(out / "intro-picture.png");
    EXPECT_LE(mean_square_error(shown.pixels, photo_pixels(320, 200)), reported_error(packed.standard_error) + 1.0);
}

// The CRC-32 of PNG chunks (ISO 3309), to mend a header the test changes.
std::uint32_t chunk_crc(std::span<const std::uint8_t> bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const std::uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void put_big_endian(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// A decompression bomb: a small PNG whose header says 30000x30000 is refused from its header, naming
// the size, before a byte is decoded (decoded, it would need gigabytes).
TEST(PngPicture, AHugeSizeInTheHeaderIsRefusedBeforeDecoding) {
    SourceFixture fixture("png-bomb");
    Bytes png = png_bytes(fixture.root() / "made", 16, 16);
    put_big_endian(png, 16, 30000);
    put_big_endian(png, 20, 30000);
    put_big_endian(png, 29, chunk_crc(std::span(png).subspan(12, 17)));
    fixture.manifest[11] = "picture    Napkelte            pictures/bomb.png";
    fixture.source_files["pictures/bomb.png"] = png;
    fixture.write();
    for (const std::vector<std::string>& extra : {std::vector<std::string>{"--check", "--fit"}, std::vector<std::string>{"--fit"}}) {
        const ToolRun refused = fixture.pack(extra);
        EXPECT_EQ(refused.exit_code, 1);
        EXPECT_NE(refused.standard_error.find("bomb.png: 30000x30000, larger than any screen shows"), std::string::npos)
            << refused.standard_error;
    }
}

}  // namespace
}  // namespace vx::test
