#include "export/png_bytes.h"

#include <png.h>

#include "tool_error.h"

namespace vx::tool::exporting {

std::vector<std::uint8_t> png_bytes(const ShownPicture& picture, const std::string& name) {
    std::vector<png_byte> colour_map(256 * 3);
    for (std::size_t i = 0; i < 256; ++i) {
        colour_map[i * 3] = static_cast<png_byte>(picture.palette[i] >> 16);
        colour_map[i * 3 + 1] = static_cast<png_byte>(picture.palette[i] >> 8);
        colour_map[i * 3 + 2] = static_cast<png_byte>(picture.palette[i]);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = 256;
    png_alloc_size_t size = 0;
    const auto write = [&](void* memory) {
        return png_image_write_to_memory(&image, memory, &size, 0, picture.indexes.data(), 0, colour_map.data());
    };
    if (write(nullptr) == 0) throw ToolError(place(name) + "cannot encode the PNG: " + image.message);
    std::vector<std::uint8_t> bytes(size);
    if (write(bytes.data()) == 0) throw ToolError(place(name) + "cannot encode the PNG: " + image.message);
    bytes.resize(size);
    return bytes;
}

}  // namespace vx::tool::exporting
