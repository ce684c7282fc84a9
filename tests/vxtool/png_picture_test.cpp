// PNG pictures are packed in the reader's formats: a photo made here is shown by the viewer with no
// more error than the quantiser's, a picture of another size is refused unless --fit, which scales it
// and centres it on black, and a PNG intro picture becomes the 64,800-byte PIC.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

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

// The photo as a JPEG of the given quality, written by libjpeg.
Bytes jpeg_bytes(int width, int height, int quality) {
    const std::vector<std::uint32_t> pixels = photo_pixels(width, height);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3);
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(info.next_scanline) * width + x];
            row[3 * x] = static_cast<JSAMPLE>(p >> 16);
            row[3 * x + 1] = static_cast<JSAMPLE>(p >> 8);
            row[3 * x + 2] = static_cast<JSAMPLE>(p);
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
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

// A JPEG (a photo as a camera writes it) is taken as a PNG is: a picture row shown within the
// quantiser's error of the photo (and JPEG's own), a title picture, and a huge size refused from the
// header before anything is decoded. A file of no format taken names those that are.
TEST(PngPicture, AJpegPictureIsTakenAsAPngIs) {
    SourceFixture fixture("jpeg-photo");
    fixture.manifest[11] = "picture    Napkelte            pictures/photo.jpg";
    fixture.source_files["pictures/photo.jpg"] = jpeg_bytes(640, 480, 95);
    fixture.source_files["art/title.pcx"] = jpeg_bytes(800, 600, 90);  // the manifest's name; the bytes decide
    fixture.write();
    const ToolRun refused = fixture.pack();
    EXPECT_EQ(refused.exit_code, 1);
    EXPECT_NE(refused.standard_error.find("title.pcx: 800x600; a picture is 640x480 (--fit"), std::string::npos)
        << refused.standard_error;
    const ToolRun packed = fixture.pack({"--fit"});
    ASSERT_EQ(packed.exit_code, 0) << packed.standard_error;
    EXPECT_NE(packed.standard_error.find("photo.jpg: changed for the reader: quantised to 256 colours"), std::string::npos)
        << packed.standard_error;
    const platform::PngPicture shot = shown_picture(fixture);
    ASSERT_EQ(shot.width, 640);
    EXPECT_LT(mean_square_error(shot.pixels, photo_pixels(640, 480)), 130.0);

    Bytes huge = jpeg_bytes(16, 16, 90);
    // The start-of-frame's height and width (big-endian) after its marker FF C0, length and precision.
    const std::uint8_t start_of_frame[] = {0xFF, 0xC0};
    const auto frame = std::search(huge.begin(), huge.end(), std::begin(start_of_frame), std::end(start_of_frame));
    ASSERT_NE(frame, huge.end());
    const std::size_t at = static_cast<std::size_t>(frame - huge.begin()) + 5;
    huge[at] = 30000 >> 8;
    huge[at + 1] = 30000 & 0xFF;
    huge[at + 2] = 30000 >> 8;
    huge[at + 3] = 30000 & 0xFF;
    fixture.source_files["art/title.pcx"] = Bytes(2000, 'G');  // of no format taken
    fixture.write();
    const ToolRun other = fixture.pack({"--fit"});
    EXPECT_EQ(other.exit_code, 1);
    EXPECT_NE(other.standard_error.find("title.pcx: not a PCX file (a picture is a PCX, a PNG or a JPEG file)"),
              std::string::npos)
        << other.standard_error;
    fixture.source_files["art/title.pcx"] = jpeg_bytes(640, 480, 90);
    fixture.source_files["pictures/photo.jpg"] = huge;
    fixture.write();
    const ToolRun huge_run = fixture.pack({"--fit"});
    EXPECT_EQ(huge_run.exit_code, 1);
    EXPECT_NE(huge_run.standard_error.find("photo.jpg: 30000x30000, larger than any screen shows"), std::string::npos)
        << huge_run.standard_error;
}

}  // namespace
}  // namespace vx::test
