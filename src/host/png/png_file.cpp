#include "host/png/png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/atomic_file.h"
#include "host/file_open.h"

namespace vx::platform {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// libpng's output: the encoded bytes collected in memory.
void append_png_bytes(png_structp png, png_bytep data, png_size_t length) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + length);
}

void no_flush(png_structp) {}

[[noreturn]] void on_png_error(png_structp png, png_const_charp message) {
    auto* text = static_cast<std::string*>(png_get_error_ptr(png));
    *text = message;
    png_longjmp(png, 1);
}

}  // namespace

void write_png_rgb(const std::filesystem::path& path, int width, int height,
                   std::span<const std::uint32_t> pixels, PngEffort effort) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        throw std::runtime_error(path.string() + ": picture size does not match its pixels");
    }
    // Rows are converted before libpng is involved, so that nothing with a destructor lives across
    // libpng's longjmp-based error path below.
    std::vector<png_byte> rows(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        rows[i * 3] = static_cast<png_byte>(pixels[i] >> 16);
        rows[i * 3 + 1] = static_cast<png_byte>(pixels[i] >> 8);
        rows[i * 3 + 2] = static_cast<png_byte>(pixels[i]);
    }
    std::vector<png_bytep> row_pointers(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) row_pointers[static_cast<std::size_t>(y)] = &rows[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 3];

    // Encoded in memory, then written as every file is: whole or not at all, and in place of the
    // name itself (a link of that name is replaced, never followed out of the folder).
    std::vector<std::uint8_t> encoded;
    std::string error;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, on_png_error, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error(path.string() + ": out of memory for the PNG encoder");
    }
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error(path.string() + ": " + error);
    }
    png_set_write_fn(png, &encoded, append_png_bytes, no_flush);
    if (effort == PngEffort::quick) {
        // The "up" filter suits screens (rows repeat the row above); zlib's level 1 is its fastest.
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
        png_set_compression_level(png, 1);
    }
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, row_pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    write_file_atomically(path, encoded);
}

PngPicture read_png_rgb(const std::filesystem::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    const std::unique_ptr<std::FILE, FileCloser> file(open_file(path, "rb"));
    if (!file) throw std::runtime_error(path.string() + ": cannot open the PNG file");
    if (png_image_begin_read_from_stdio(&image, file.get()) == 0) {
        throw std::runtime_error(path.string() + ": " + image.message);
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
        const std::string message = image.message;
        png_image_free(&image);
        throw std::runtime_error(path.string() + ": " + message);
    }
    PngPicture picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        picture.pixels[i] = (static_cast<std::uint32_t>(rgb[i * 3]) << 16) |
                            (static_cast<std::uint32_t>(rgb[i * 3 + 1]) << 8) | rgb[i * 3 + 2];
    }
    return picture;
}

}  // namespace vx::platform
