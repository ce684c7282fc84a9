// The picture viewer: a full-screen PCX decoded while it streams out of the archive, one 4,096-byte
// chunk at a time, straight onto the screen. Only the header's vertical resolution is read: 200 shows
// the picture in the 320x200 mode, 350 blanks the screen from row 349 down, anything else is 640x480.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vx {
struct Reader;
}

namespace vx::viewers {

enum class Resume : std::uint8_t { between_codes, value_pending };

// The decoder's state, carried from one chunk to the next.
struct PictureStream {
    std::uint16_t chunk_length = 0;     // bytes of the chunk just delivered
    std::uint16_t previous_length = 0;  // bytes of the chunk before it
    bool first_chunk = true;            // set until the header has been handled
    // The screen offset of the next pixel: the bank in the high 16 bits, the window offset in the low.
    std::uint32_t screen_offset = 0;
    Resume resume = Resume::between_codes;
    std::uint16_t pending_count = 0;  // a run's length waiting for its value byte
    std::uint16_t blank_height = 0;   // 350 when the header says so, else 0
    std::uint32_t stream_bytes = 0;   // all bytes delivered so far
    std::array<std::uint8_t, 768> tail_palette{};
};

void show_picture(Reader& r, std::uint32_t offset);
void show_title_picture(Reader& r);
// The picture of that blob decoded onto the cleared screen with its palette loaded (and the 350 case
// blanked), the display left as it was: what show_picture does between its fades.
void decode_picture(Reader& r, std::uint32_t offset);
// The decompressor's write callback for pictures: relies on every chunk but the last being 4,096
// bytes long.
void decode_picture_chunk(Reader& r, const std::uint8_t* buffer, std::size_t count);
// The 768 bytes of the picture's palette, from the last chunk or pieced together from the last two.
// Throws vx::FatalError when the stream was shorter than a palette.
std::array<std::uint8_t, 768> stream_palette(Reader& r, std::uint32_t offset);

}  // namespace vx::viewers
