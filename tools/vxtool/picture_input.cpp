#include "picture_input.h"

#include <libimagequant.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>

#include "host/png/png_file.h"
#include "host/utf8_path.h"
#include "indexed_image.h"
#include "jpeg_picture.h"
#include "pcx_writer.h"
#include "pic_writer.h"
#include "tool_error.h"

namespace vx::tool {
namespace {

constexpr std::array<std::uint8_t, 8> png_signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // 4 bytes a pixel, the top row first
};

// Each source pixel holds red, green and blue in its low 24 bits: 0x102030 becomes 0x10, 0x20,
// 0x30. Alpha is set to 255 so that libimagequant sees an opaque picture.
RgbaPicture to_rgba(const platform::PngPicture& png) {
    RgbaPicture picture{png.width, png.height, std::vector<std::uint8_t>(png.pixels.size() * 4)};
    for (std::size_t i = 0; i < png.pixels.size(); ++i) {
        picture.rgba[4 * i] = static_cast<std::uint8_t>(png.pixels[i] >> 16);
        picture.rgba[4 * i + 1] = static_cast<std::uint8_t>(png.pixels[i] >> 8);
        picture.rgba[4 * i + 2] = static_cast<std::uint8_t>(png.pixels[i]);
        picture.rgba[4 * i + 3] = 255;
    }
    return picture;
}

// `source` scaled by the same factor in both directions to fit width × height and centred on black.
// Each target pixel is the mean of the source pixels its area covers (bilinear when enlarging).
RgbaPicture letterboxed(const RgbaPicture& source, int width, int height) {
    // The smaller factor lets both sides fit. For 800x500 into 640x480 the factors are 0.8 and
    // 0.96; 0.8 gives 640x400, with 40 black rows above and below.
    const double scale = std::min(static_cast<double>(width) / source.width, static_cast<double>(height) / source.height);
    // A very long, thin picture could round to no pixels at all: 2000x1 scaled by 0.32 would be 0
    // high. At least one pixel is kept, which also keeps the steps below from dividing by zero.
    const int inner_width = std::max(1, static_cast<int>(std::lround(source.width * scale)));
    const int inner_height = std::max(1, static_cast<int>(std::lround(source.height * scale)));
    const int left = (width - inner_width) / 2, top = (height - inner_height) / 2;
    RgbaPicture out{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 0)};
    // The canvas starts as all zeros, which would be transparent; setting each alpha byte makes it
    // opaque black.
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    const double step_x = static_cast<double>(source.width) / inner_width;
    const double step_y = static_cast<double>(source.height) / inner_height;
    const auto at = [&](int x, int y, int channel) {
        // Bilinear sampling reaches one pixel past each edge, so coordinates are clamped and the
        // border pixel is repeated.
        x = std::clamp(x, 0, source.width - 1);
        y = std::clamp(y, 0, source.height - 1);
        return source.rgba[(static_cast<std::size_t>(y) * source.width + x) * 4 + channel];
    };
    for (int y = 0; y < inner_height; ++y) {
        for (int x = 0; x < inner_width; ++x) {
            std::array<double, 3> sum{};
            if (step_x >= 1.0 && step_y >= 1.0) {  // shrinking: the box of source pixels
                // The box runs from this pixel's start to the next one's, so boxes meet without
                // overlapping. At a step of 1.25, x = 0 covers column 0 and x = 3 covers columns 3
                // and 4. The x0 + 1 keeps a box from being empty, and with it the divisor from
                // being zero.
                const int x0 = static_cast<int>(x * step_x), x1 = std::max(x0 + 1, static_cast<int>((x + 1) * step_x));
                const int y0 = static_cast<int>(y * step_y), y1 = std::max(y0 + 1, static_cast<int>((y + 1) * step_y));
                for (int sy = y0; sy < y1; ++sy)
                    for (int sx = x0; sx < x1; ++sx)
                        for (int c = 0; c < 3; ++c) sum[c] += at(sx, sy, c);
                for (double& s : sum) s /= static_cast<double>((x1 - x0) * (y1 - y0));
            } else {  // enlarging: bilinear between the four nearest source pixels
                // Pixels are matched by their centres, hence the halves. At a step of 0.5, x = 0
                // gives fx = -0.25.
                const double fx = (x + 0.5) * step_x - 0.5, fy = (y + 0.5) * step_y - 0.5;
                // floor, not a cast, because fx can be negative: -0.25 must give -1 with a weight
                // of 0.75, where a cast would give 0 and a negative weight.
                const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
                const double u = fx - ix, v = fy - iy;
                for (int c = 0; c < 3; ++c) {
                    sum[c] = (at(ix, iy, c) * (1 - u) + at(ix + 1, iy, c) * u) * (1 - v) +
                             (at(ix, iy + 1, c) * (1 - u) + at(ix + 1, iy + 1, c) * u) * v;
                }
            }
            const std::size_t o = (static_cast<std::size_t>(top + y) * width + left + x) * 4;
            for (int c = 0; c < 3; ++c) out.rgba[o + c] = static_cast<std::uint8_t>(std::lround(std::clamp(sum[c], 0.0, 255.0)));
        }
    }
    return out;
}

// Owners of libimagequant's objects.
struct LiqDeleter {
    void operator()(liq_attr* p) const { liq_attr_destroy(p); }
    void operator()(liq_image* p) const { liq_image_destroy(p); }
    void operator()(liq_result* p) const { liq_result_destroy(p); }
};
// The pointer's type picks the matching destroy function, so an early throw in quantise releases
// whatever has been created by then.
template <typename T>
using LiqOwner = std::unique_ptr<T, LiqDeleter>;

struct Quantised {
    art_kit::IndexedImage image;
    double error = 0;  // mean square error over pixels and channels of the shown colours, 0 when exact
};

// 256 colours on the DAC's 6-bit levels: libimagequant's posterisation of 2 bits rounds each component
// to (v & 0xFC) | (v >> 6), the value the reader shows for the level v >> 2.
Quantised quantise(const RgbaPicture& picture, bool dither, const std::string& file) {
    // Returns the error instead of throwing it, so the `throw` stays visible where it is used.
    const auto fail = [&](const char* what) { return ToolError(place(file) + "libimagequant: " + what); };
    const LiqOwner<liq_attr> attributes(liq_attr_create());
    if (!attributes) throw fail("cannot start");
    liq_set_max_colors(attributes.get(), 256);
    liq_set_min_posterization(attributes.get(), 2);
    liq_set_speed(attributes.get(), 3);  // a better palette than the default speed 4, at a second of CPU a picture
    const LiqOwner<liq_image> image(
        liq_image_create_rgba(attributes.get(), picture.rgba.data(), picture.width, picture.height, 0));
    if (!image) throw fail("cannot take the picture");
    liq_result* raw_result = nullptr;
    if (liq_image_quantize(image.get(), attributes.get(), &raw_result) != LIQ_OK) throw fail("quantising failed");
    const LiqOwner<liq_result> result(raw_result);
    // Must be set before the remapping below, which is the step that dithers.
    liq_set_dithering_level(result.get(), dither ? 1.0f : 0.0f);

    Quantised out;
    out.image.width = picture.width;
    out.image.height = picture.height;
    // One byte a pixel, an index into the palette. The buffer must have its full size before
    // libimagequant writes into it.
    out.image.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    if (liq_write_remapped_image(result.get(), image.get(), out.image.pixels.data(), out.image.pixels.size()) != LIQ_OK) {
        throw fail("remapping failed");
    }
    // Read after the remapping, because libimagequant may still adjust the palette during that
    // step.
    const liq_palette* palette = liq_get_palette(result.get());
    for (unsigned i = 0; i < palette->count && i < 256; ++i) {
        // The file's 8-bit value whose top six bits are the level the reader loads into the DAC.
        const auto level_value = [](unsigned char v) { return static_cast<std::uint8_t>((v & 0xFC) | (v >> 6)); };
        // Each component is brought to a value the DAC can show: 0xB7 becomes 0xB4 | 2 = 0xB6, and
        // 0xFF stays 0xFF.
        out.image.palette[i] = {level_value(palette->entries[i].r), level_value(palette->entries[i].g),
                                level_value(palette->entries[i].b)};
    }
    // The error as shown: every pixel's palette colour against the colour it stands for.
    double sum = 0;
    for (std::size_t i = 0; i < out.image.pixels.size(); ++i) {
        const art_kit::Rgb8 shown = out.image.palette[out.image.pixels[i]];
        // The comparison is with the picture handed in, already scaled if it was, so the error
        // measures the loss of colours and not the scaling.
        const std::uint8_t* wanted = &picture.rgba[4 * i];
        for (const auto& [a, b] : {std::pair{shown.r, wanted[0]}, std::pair{shown.g, wanted[1]}, std::pair{shown.b, wanted[2]}}) {
            const double d = static_cast<double>(a) - static_cast<double>(b);
            sum += d * d;
        }
    }
    // Three components a pixel are averaged: if every component were off by 2, the result would be
    // 4.
    out.error = sum / (3.0 * static_cast<double>(out.image.pixels.size()));
    return out;
}

std::string size_text(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

// No screen shows a picture larger than this a side; one this large decodes in well under a gigabyte.
constexpr std::uint32_t largest_picture_side = 8192;

// The size a PNG's or JPEG's header gives, before anything is decoded: a small file may unpack to
// gigabytes (a picture of 30000x30000 pixels packs into less than a megabyte).
void check_picture_size(std::uint32_t width, std::uint32_t height, const std::string& file) {
    if (width > largest_picture_side || height > largest_picture_side) {
        throw ToolError(place(file) + std::to_string(width) + "x" + std::to_string(height) +
                        ", larger than any screen shows; a picture is at most " + std::to_string(largest_picture_side) +
                        "x" + std::to_string(largest_picture_side) + " to be scaled (--fit), and it was not decoded");
    }
}

std::uint32_t big_endian_32(std::span<const std::uint8_t> bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) | bytes[3];
}

// The size in the PNG's header (the IHDR chunk), checked before anything is decoded.
void check_png_size(std::span<const std::uint8_t> bytes, const std::string& file) {
    // The signature, then the IHDR chunk: its length, its type, the width and the height.
    constexpr std::size_t header_end = 8 + 4 + 4 + 8;
    constexpr std::array<std::uint8_t, 4> ihdr{'I', 'H', 'D', 'R'};
    if (bytes.size() < header_end || !std::ranges::equal(bytes.subspan(12, 4), ihdr)) {
        throw ToolError(place(file) + "not a PNG that can be read (no IHDR chunk at its start)");
    }
    check_picture_size(big_endian_32(bytes.subspan(16, 4)), big_endian_32(bytes.subspan(20, 4)), file);
}

}  // namespace

PictureSize picture_size(PictureUse use) {
    return use == PictureUse::intro_picture ? PictureSize{art_kit::intro_width, art_kit::intro_height}
                                            : PictureSize{640, 480};
}

bool is_png(std::span<const std::uint8_t> bytes) {
    // The length is tested first, because first() may not be asked for more bytes than there are.
    return bytes.size() >= png_signature.size() && std::ranges::equal(bytes.first(png_signature.size()), png_signature);
}

std::vector<std::uint8_t> picture_for_reader(std::span<const std::uint8_t> file_bytes, const std::string& file,
                                             PictureUse use, PictureOptions options, Warnings& warnings) {
    if (!is_png(file_bytes) && !is_jpeg(file_bytes)) {
        if (use == PictureUse::intro_picture) {
            check_intro_picture(file_bytes, file);
        } else {
            Warnings found = check_pcx(file_bytes, file);
            warnings.insert(warnings.end(), found.begin(), found.end());
        }
        return {file_bytes.begin(), file_bytes.end()};
    }
    platform::PngPicture png;
    if (is_jpeg(file_bytes)) {
        const JpegSize header = jpeg_size(file_bytes, file);
        check_picture_size(header.width, header.height, file);
        png = read_jpeg_rgb(file_bytes, file);
    } else {
        check_png_size(file_bytes, file);
        try {
            png = platform::read_png_rgb(platform::path_from_utf8(file));
        } catch (const std::exception& error) {
            throw ToolError(place(file) + "not a PNG that can be read (" + error.what() + ")");
        }
    }
    const PictureSize size = picture_size(use);
    const char* what = use == PictureUse::intro_picture ? "the intro picture" : "a picture";
    RgbaPicture picture = to_rgba(png);
    std::vector<std::string> changes;
    if (png.width != size.width || png.height != size.height) {
        if (!options.fit) {
            throw ToolError(place(file) + size_text(png.width, png.height) + "; " + what + " is " +
                            size_text(size.width, size.height) + " (--fit scales it, keeping its shape)");
        }
        picture = letterboxed(picture, size.width, size.height);
        changes.push_back("scaled from " + size_text(png.width, png.height) + " to fit " +
                          size_text(size.width, size.height));
    }
    const Quantised quantised = quantise(picture, options.dither, file);
    if (quantised.error > 0) {
        char error[32];
        std::snprintf(error, sizeof error, "%.2f", quantised.error);
        changes.push_back(std::string("quantised to 256 colours") + (options.dither ? " with dithering" : "") +
                          " (mean square error " + error + ")");
    }
    if (!changes.empty()) {
        std::string warning = place(file) + "changed for the reader: ";
        for (std::size_t i = 0; i < changes.size(); ++i) warning += (i ? ", " : "") + changes[i];
        warnings.push_back(warning);
    }
    return use == PictureUse::intro_picture ? art_kit::encode_pic(quantised.image) : art_kit::encode_pcx(quantised.image);
}

}  // namespace vx::tool
