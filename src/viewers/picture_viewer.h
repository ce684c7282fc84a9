// The picture viewer: a full-screen PCX decoded while it streams out of the archive.
#pragma once

#include <array>
#include <cstdint>

#include "display/pixel_walk.h"

namespace vx {
struct Reader;
}

namespace vx::viewers {

enum class Resume : std::uint8_t { between_codes, value_pending };

struct PictureStream {
    std::uint16_t chunk_length = 0;
    std::uint16_t previous_length = 0;
    bool first_chunk = true;
    display::WindowPosition screen_offset{};
    Resume resume = Resume::between_codes;
    std::uint16_t pending_count = 0;
    std::uint16_t blank_height = 0;
    std::array<std::uint8_t, 768> tail_palette{};
};

void show_picture(Reader& r, std::uint32_t offset);
void show_title_picture(Reader& r);
void decode_picture_chunk(Reader& r, const std::uint8_t* buffer, std::size_t count);

}  // namespace vx::viewers
