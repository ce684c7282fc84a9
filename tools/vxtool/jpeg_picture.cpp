#include "jpeg_picture.h"

// jpeglib.h needs FILE and size_t declared before it.
#include <csetjmp>
#include <cstdio>

#ifdef VX_HAVE_JPEG
#include <jpeglib.h>
#endif

#include <vector>

#include "tool_error.h"

namespace vx::tool {

bool is_jpeg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

#ifdef VX_HAVE_JPEG
namespace {

// libjpeg reports an error by calling error_exit, which must not return: it jumps back to the
// decoding function with the library's message.
struct ErrorManager {
    jpeg_error_mgr library;
    std::jmp_buf back;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void on_jpeg_error(j_common_ptr info) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->back, 1);
}

void no_warning_output(j_common_ptr) {}

}  // namespace

// Both functions keep every object with a destructor outside the stretch between setjmp and the
// library's last call, so that the jump skips none.
JpegSize jpeg_size(std::span<const std::uint8_t> bytes, const std::string& file) {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.library);
    errors.library.error_exit = on_jpeg_error;
    errors.library.output_message = no_warning_output;
    if (setjmp(errors.back) != 0) {
        jpeg_destroy_decompress(&info);
        throw ToolError(place(file) + "not a JPEG that can be read (" + errors.message + ")");
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    const JpegSize size{info.image_width, info.image_height};
    jpeg_destroy_decompress(&info);
    return size;
}

platform::PngPicture read_jpeg_rgb(std::span<const std::uint8_t> bytes, const std::string& file) {
    platform::PngPicture picture;
    std::vector<std::uint8_t> row;
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.library);
    errors.library.error_exit = on_jpeg_error;
    errors.library.output_message = no_warning_output;
    if (setjmp(errors.back) != 0) {
        jpeg_destroy_decompress(&info);
        throw ToolError(place(file) + "not a JPEG that can be read (" + errors.message + ")");
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    picture.width = static_cast<int>(info.output_width);
    picture.height = static_cast<int>(info.output_height);
    picture.pixels.resize(static_cast<std::size_t>(info.output_width) * info.output_height);
    row.resize(static_cast<std::size_t>(info.output_width) * 3);
    while (info.output_scanline < info.output_height) {
        const std::size_t y = info.output_scanline;
        JSAMPROW rows[] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        for (std::size_t x = 0; x < info.output_width; ++x) {
            picture.pixels[y * info.output_width + x] = (std::uint32_t{row[3 * x]} << 16) |
                                                        (std::uint32_t{row[3 * x + 1]} << 8) | row[3 * x + 2];
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return picture;
}

#else
// A build without libjpeg (the Windows one) names the formats it takes.

JpegSize jpeg_size(std::span<const std::uint8_t>, const std::string& file) {
    throw ToolError(place(file) + "a JPEG picture, which this vxtool was built without; a picture is a PCX or a PNG file");
}

platform::PngPicture read_jpeg_rgb(std::span<const std::uint8_t> bytes, const std::string& file) {
    jpeg_size(bytes, file);
    return {};
}
#endif

}  // namespace vx::tool
