// The streaming picture decoder over any picture stream, delivered as explode delivers it: chunks of
// 4,096 bytes and a last one of 0 to 4,095. No fault under the sanitizers, and what is decoded matches
// a plain run-length decode of the whole stream at once: the screen (640x480, or 320x200 when the
// header's bytes 14-15 say 200), the 350 case's blank height, and the palette, which is the stream's
// last 768 bytes (a FatalError when the stream is shorter).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "codec/explode.h"
#include "common/fatal_error.h"
#include "platform/platform.h"
#include "rules/pcx.h"
#include "shell/reader.h"
#include "support/reader_fixture.h"
#include "viewers/picture_viewer.h"

namespace {

constexpr std::size_t header_bytes = 128;
constexpr std::size_t svga_bytes = 640 * 480;
constexpr std::size_t mode_13h_bytes = 320 * 200;

unsigned header_height(const std::uint8_t* data, std::size_t size) {
    return size >= 16 ? data[14] | (data[15] << 8) : 0;
}

// The whole stream decoded in one go by the plain rule: pixels and runs from byte 128 on, dropped past
// `screen_size`.
std::vector<std::uint8_t> decode_whole(const std::uint8_t* data, std::size_t size, std::size_t screen_size) {
    std::vector<std::uint8_t> screen(screen_size, 0);
    if (size > header_bytes) vx::rules::decode_run_length_into({data + header_bytes, size - header_bytes}, screen);
    return screen;
}

using Machine = vx::test::ReaderFixture;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A fresh reader each run: nothing of one picture may leak into the next.
    Machine machine;
    vx::Reader& r = *machine.reader;
    machine.pc.set_display_mode(2);
    r.picture = vx::viewers::PictureStream{};

    constexpr std::size_t chunk = vx::codec::explode_chunk_size;
    std::size_t at = 0;
    for (; size - at >= chunk; at += chunk) vx::viewers::decode_picture_chunk(r, data + at, chunk);
    vx::viewers::decode_picture_chunk(r, data + at, size - at);

    const unsigned height = header_height(data, size);
    const bool small_mode = machine.pc.vga().mode() == vx::platform::VideoMode::mode_13h;
    if (small_mode != (height == 200)) std::abort();
    if (r.picture.blank_height != (height == 350 ? 350 : 0)) std::abort();
    if (r.picture.stream_bytes != size) std::abort();

    const std::size_t screen_size = small_mode ? mode_13h_bytes : svga_bytes;
    const std::vector<std::uint8_t> expected = decode_whole(data, size, screen_size);
    const std::uint8_t* shown = small_mode ? machine.pc.vga().mode_13h_screen() : machine.pc.vga().svga_screen();
    if (!std::equal(expected.begin(), expected.end(), shown)) std::abort();

    try {
        const auto palette = vx::viewers::stream_palette(r, 0);
        if (size < palette.size() || !std::equal(palette.begin(), palette.end(), data + size - palette.size())) {
            std::abort();
        }
    } catch (const vx::FatalError&) {
        if (size >= 768) std::abort();  // only a stream shorter than a palette is refused
    }
    return 0;
}
