#include "viewers/picture_viewer.h"

#include <algorithm>
#include <string>

#include "archive/archive.h"
#include "common/fatal_error.h"
#include "display/background.h"
#include "display/screen.h"
#include "shell/menu.h"
#include "shell/pointer_input.h"
#include "shell/reader.h"
#include "shell/startup.h"

namespace vx::viewers {

namespace {

constexpr std::size_t header_bytes = 128;
constexpr std::size_t vertical_resolution_field = 14;
constexpr std::size_t palette_bytes = 768;
constexpr std::uint32_t mode_13h_bytes = 320 * 200;

bool in_mode_13h(Reader& r) { return r.platform.vga().mode() == platform::VideoMode::mode_13h; }

std::uint32_t screen_end(Reader& r) { return in_mode_13h(r) ? mode_13h_bytes : display::screen_bytes; }

// Writes decoded pixels at screen_offset through the 64 KB window, as the pixel walk does: when the
// window offset wraps to 0 the next bank is selected at once (while it still holds screen). Pixels
// past the screen's end (the marker and palette of a 640x480 picture among them) are dropped.
class PixelWriter {
public:
    explicit PixelWriter(Reader& r) : r_(r), end_(screen_end(r)), window_(r.platform.video_window().data()) {}

    void write(std::uint8_t value, std::uint32_t count) {
        PictureStream& p = r_.picture;
        // Most pixels of a dithered picture come one at a time, far from a bank's end.
        if (count == 1 && (p.screen_offset & 0xFFFF) != 0xFFFF && p.screen_offset < end_) {
            window_[p.screen_offset++ & 0xFFFF] = value;
            return;
        }
        while (count > 0) {
            // The pixels up to the window's end (or the screen's) go in one stretch.
            const std::uint32_t to_wrap = 0x10000 - (p.screen_offset & 0xFFFF);
            const std::uint32_t stretch = std::min(count, to_wrap);
            if (p.screen_offset < end_) {
                const std::uint32_t shown = std::min(stretch, end_ - p.screen_offset);
                std::fill_n(window_ + (p.screen_offset & 0xFFFF), shown, value);
            }
            p.screen_offset += stretch;
            count -= stretch;
            if ((p.screen_offset & 0xFFFF) == 0 && p.screen_offset < end_) {
                display::select_bank(r_.screen, static_cast<std::uint8_t>(p.screen_offset >> 16));
                window_ = r_.platform.video_window().data();
            }
        }
    }

private:
    Reader& r_;
    std::uint32_t end_;
    std::uint8_t* window_;
};

void clear_screen_from(Reader& r, std::uint32_t from) {
    for (std::uint32_t bank = from >> 16; (bank << 16) < display::screen_bytes; ++bank) {
        display::select_bank(r.screen, static_cast<std::uint8_t>(bank));
        const std::uint32_t bank_start = bank << 16;
        const std::uint32_t begin = std::max(from, bank_start) - bank_start;
        const std::uint32_t end = std::min<std::uint32_t>(display::screen_bytes - bank_start, 0x10000);
        std::fill(r.platform.video_window().begin() + begin, r.platform.video_window().begin() + end, 0);
    }
}

void chunk_written(const std::uint8_t* data, std::size_t count, void* context) {
    decode_picture_chunk(*static_cast<Reader*>(context), data, count);
}

}  // namespace

void decode_picture_chunk(Reader& r, const std::uint8_t* buffer, std::size_t count) {
    PictureStream& p = r.picture;
    auto& work = r.archive.work_buffer;
    std::copy_n(buffer, count, work.begin() + archive::work_data_offset);
    p.previous_length = p.chunk_length;
    p.chunk_length = static_cast<std::uint16_t>(count);
    p.stream_bytes += static_cast<std::uint32_t>(count);
    if (count == 0) return;

    const std::uint8_t* chunk = &work[archive::work_data_offset];
    std::size_t at = 0;
    if (p.first_chunk) {
        p.first_chunk = false;
        const unsigned height = count > vertical_resolution_field + 1
                                    ? chunk[vertical_resolution_field] | (chunk[vertical_resolution_field + 1] << 8)
                                    : 0;
        if (height == 200) {
            r.platform.set_mode_13h();
            display::screen_off(r.screen);  // the mode set turned the display on
        } else if (height == 350) {
            p.blank_height = 350;
        }
        at = std::min(header_bytes, count);
    }

    display::select_bank(r.screen, static_cast<std::uint8_t>(std::min<std::uint32_t>(p.screen_offset >> 16, 4)));
    PixelWriter pixels(r);
    if (p.resume == Resume::value_pending && at < count) {
        pixels.write(chunk[at++], p.pending_count);
        p.resume = Resume::between_codes;
    }
    while (at < count) {
        const std::uint8_t code = chunk[at++];
        if ((code & 0xC0) != 0xC0) {
            pixels.write(code, 1);
            continue;
        }
        const std::uint16_t run = (code & 0x3F) == 0 ? 1 : code & 0x3F;
        if (at == count) {
            // The run's value is the next chunk's first byte.
            p.resume = Resume::value_pending;
            p.pending_count = run;
            return;
        }
        pixels.write(chunk[at++], run);
    }
    p.resume = Resume::between_codes;
}

std::array<std::uint8_t, 768> stream_palette(Reader& r, std::uint32_t offset) {
    const PictureStream& p = r.picture;
    const auto& work = r.archive.work_buffer;
    if (p.stream_bytes < palette_bytes) {
        throw archive::DamagedBlob(offset, "is " + std::to_string(p.stream_bytes) +
                                               " bytes long, too short for its palette");
    }
    std::array<std::uint8_t, 768> palette{};
    const std::size_t chunk = archive::work_data_offset;
    if (p.chunk_length >= palette_bytes) {
        std::copy_n(work.begin() + static_cast<std::ptrdiff_t>(chunk + p.chunk_length - palette_bytes), palette_bytes,
                    palette.begin());
        return palette;
    }
    // The last chunk was shorter than the palette: the rest of it is the previous chunk's tail, still
    // in the WorkBuffer behind the last chunk.
    const std::size_t from_previous = palette_bytes - p.chunk_length;
    std::copy_n(work.begin() + static_cast<std::ptrdiff_t>(chunk + p.previous_length - from_previous), from_previous,
                palette.begin());
    std::copy_n(work.begin() + static_cast<std::ptrdiff_t>(chunk), p.chunk_length,
                palette.begin() + static_cast<std::ptrdiff_t>(from_previous));
    return palette;
}

void decode_picture(Reader& r, std::uint32_t offset) {
    PictureStream& p = r.picture;
    p = PictureStream{};
    clear_screen_from(r, 0);

    archive::explode_blob(r.archive, offset, chunk_written, &r);
    p.tail_palette = stream_palette(r, offset);

    r.platform.dac_set_write_index(0);
    for (const std::uint8_t component : p.tail_palette) r.platform.dac_write(static_cast<std::uint8_t>(component >> 2));
    // Row 349, not 350: the picture's own last row is cleared too.
    if (p.blank_height != 0 && !in_mode_13h(r)) clear_screen_from(r, (p.blank_height - 1u) * 640u);
}

void show_picture(Reader& r, std::uint32_t offset) {
    display::use_menu_palette(r.screen);
    display::fade_out(r.screen);
    display::screen_off(r.screen);
    decode_picture(r, offset);
    display::screen_on(r.screen);
    r.screen.cursor.saved_background_stale = true;

    shell::wait_click(r);  // any press ends the picture, also on the DOS button

    r.platform.dac_set_read_index(0);
    for (std::uint8_t& component : r.screen.display.target_palette) component = r.platform.dac_read();
    display::fade_out(r.screen);
    r.platform.set_display_mode(2);
    display::screen_off(r.screen);
    shell::init_mouse(r);
    display::draw_background(r.screen);
    shell::draw_menu_header(r);
    shell::draw_menu_columns(r);
    display::screen_on(r.screen);
    display::use_menu_palette(r.screen);
    display::fade_in(r.screen);
}

void show_title_picture(Reader& r) {
    show_picture(r, static_cast<std::uint32_t>(r.issue.blob_table[data::blob_title_picture]));
}

}  // namespace vx::viewers
