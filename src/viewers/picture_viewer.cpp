#include "viewers/picture_viewer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "archive/archive.h"
#include "common/fatal_error.h"
#include "display/background.h"
#include "display/screen.h"
#include "rules/pcx.h"
#include "shell/menu.h"
#include "shell/pointer_input.h"
#include "shell/reader.h"
#include "shell/startup.h"

namespace vx::viewers {

namespace {

constexpr std::size_t header_bytes = 128;
constexpr std::size_t vertical_resolution_field = 14;
constexpr std::size_t palette_bytes = 768;

bool in_mode_13h(Reader& r) { return r.platform.vga().mode() == platform::VideoMode::mode_13h; }

std::uint32_t screen_end(Reader& r) { return in_mode_13h(r) ? display::mode_13h_bytes : display::screen_bytes; }

// One code of the run-length coding, read with arithmetic instead of branches: a byte of 0xC0 or
// more is a run of its low 6 bits (0 meaning 1) of the next byte's value, any other byte one pixel
// of its own value. `code` must be followed by one readable byte.
struct Code {
    std::uint32_t pixels;
    std::uint8_t value;
    std::uint8_t size;  // bytes: 1 or 2
};

inline Code read_code(const std::uint8_t* code) {
    const std::uint32_t first = code[0];
    const std::uint32_t is_run = first >= 0xC0 ? 1u : 0u;
    const std::uint32_t run_mask = 0u - is_run;
    const std::uint32_t run_length = rules::run_length(first);
    const std::uint32_t pixels = 1 + ((run_length - 1) & run_mask);
    const std::uint32_t value = first ^ ((first ^ code[1]) & run_mask);
    return {pixels, static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(1 + is_run)};
}

// One bit for each of the 64 bytes at `bytes` (bit i for byte i): set where the byte is 0xC0 or more,
// both top bits set, as a run code is. Each 8-byte word's flags (bit 7 of each byte) are gathered into
// one byte by a multiplication that moves byte i's flag to bit 56 + i.
inline std::uint64_t run_code_marks(const std::uint8_t* bytes) {
    std::uint64_t marks = 0;
    for (unsigned word_index = 0; word_index < 8; ++word_index) {
        std::uint64_t word = 0;  // the first byte in the low bits
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&word, bytes + 8 * word_index, 8);
        } else {
            for (unsigned i = 0; i < 8; ++i) word |= std::uint64_t{bytes[8 * word_index + i]} << (8 * i);
        }
        const std::uint64_t flags = (word & (word << 1) & 0x8080808080808080ull) >> 7;
        marks |= ((flags * 0x0102040810204080ull) >> 56) << (8 * word_index);
    }
    return marks;
}

// Writes decoded pixels from the screen offset on through the 64 KB window, as the pixel walk does:
// when the window offset wraps to 0 the next bank is selected at once (while it still holds screen).
// Pixels past the screen's end (the marker and palette of a 640x480 picture among them) are dropped.
// The offset lives here while a chunk is decoded, apart from the picture state the pixel stores could
// otherwise reach, and goes back with `offset()`.
class PixelWriter {
public:
    PixelWriter(Reader& r, std::uint32_t offset)
        : r_(r), end_(screen_end(r)), window_(r.platform.video_window().data()), offset_(offset) {
        set_plain_limit();
    }

    std::uint32_t offset() const { return offset_; }

    // `count` pixels of one value.
    void fill(std::uint8_t value, std::uint32_t count) {
        if (offset_ + count <= plain_limit_) {
            // All of them shown, no bank to change: the common case.
            std::uint8_t* const to = window_ + (offset_ & 0xFFFF);
            for (std::uint32_t i = 0; i < count; ++i) to[i] = value;
            offset_ += count;
            return;
        }
        while (count > 0) {
            // The pixels up to the window's end (or the screen's) go in one stretch.
            const std::uint32_t to_wrap = 0x10000 - (offset_ & 0xFFFF);
            const std::uint32_t stretch = std::min(count, to_wrap);
            if (offset_ < end_) std::memset(window_ + (offset_ & 0xFFFF), value, std::min(stretch, end_ - offset_));
            offset_ += stretch;
            count -= stretch;
            if ((offset_ & 0xFFFF) == 0 && offset_ < end_) {
                display::select_bank(r_.screen, static_cast<std::uint8_t>(offset_ >> 16));
                window_ = r_.platform.video_window().data();
            }
        }
        set_plain_limit();
    }

    // Decodes the codes at chunk[at..count) while a code's value byte (for a run, the next byte) is in
    // the chunk; returns the index of the first byte not decoded.
    //
    // Where it can, the chunk is taken 64 bytes at a time: one word marks where its bytes of 0xC0 or
    // more are, so that a step goes from one run code to the next in a few instructions, whatever
    // the codes' order. A step stores the single pixels before the run code as 64 bytes and the run
    // as 16 bytes or more of its value; what lies past the pixels they stand for is the next step's
    // to overwrite. The marks of a run's value byte are passed over with it. That needs 98 bytes of
    // the chunk (a block, a run code's two bytes at its end, and 32 more, which make at least the 16
    // pixels that overwrite whatever was stored past the last step) and 136 bytes before the
    // window's or the screen's end.
    std::size_t decode_codes(const std::uint8_t* chunk, std::size_t at, std::size_t count) {
        constexpr std::size_t block = 64;
        constexpr std::size_t chunk_margin = block + 2 + 32;
        constexpr std::uint32_t store_margin = 136;
        // Kept in locals: the pixel stores could otherwise reach the members, as far as the compiler knows.
        std::uint32_t offset = offset_;
        std::uint8_t* const window = window_;
        const std::uint32_t limit = plain_limit_ >= store_margin ? plain_limit_ - store_margin : 0;
        while (at + chunk_margin <= count && offset <= limit) {
            const std::uint64_t codes = run_code_marks(chunk + at);
            std::size_t pos = 0;  // in the block; 64 or 65 once it is done
            while (pos < block && offset <= limit) {
                const std::uint64_t ahead = codes >> pos;
                const std::size_t singles = ahead != 0 ? static_cast<std::size_t>(std::countr_zero(ahead)) : block - pos;
                std::uint8_t* const to = window + (offset & 0xFFFF);
                std::memcpy(to, chunk + at + pos, 16);
                for (std::size_t done = 16; done < singles; done += 16) std::memcpy(to + done, chunk + at + pos + done, 16);
                offset += static_cast<std::uint32_t>(singles);
                pos += singles;
                if (pos >= block) break;
                const std::uint32_t code = chunk[at + pos];
                const std::uint32_t run_length = rules::run_length(code);
                const std::uint64_t eight = chunk[at + pos + 1] * 0x0101010101010101ull;
                std::uint8_t* const run_to = window + (offset & 0xFFFF);
                std::memcpy(run_to, &eight, 8);
                std::memcpy(run_to + 8, &eight, 8);
                for (std::uint32_t done = 16; done < run_length; done += 8) std::memcpy(run_to + done, &eight, 8);
                offset += run_length;
                pos += 2;
            }
            at += pos;
        }
        offset_ = offset;
        while (at + 1 < count) {
            const Code c = read_code(chunk + at);
            at += c.size;
            fill(c.value, c.pixels);
        }
        return at;
    }

private:
    // Below this offset a stretch of pixels is all shown and ends before the window wraps.
    void set_plain_limit() {
        const std::uint32_t wrap = (offset_ | 0xFFFF);  // the window's last offset in this bank
        plain_limit_ = std::min(wrap, end_);
    }

    Reader& r_;
    std::uint32_t end_;
    std::uint8_t* window_;
    std::uint32_t offset_;
    std::uint32_t plain_limit_ = 0;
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
        if (height == display::mode_13h_height) {
            r.platform.set_mode_13h();
            display::screen_off(r.screen);  // the mode set turned the display on
        } else if (height == 350) {
            p.blank_height = 350;
        }
        at = std::min(header_bytes, count);
    }

    display::select_bank(r.screen, static_cast<std::uint8_t>(std::min<std::uint32_t>(p.screen_offset >> 16, 4)));
    PixelWriter pixels(r, p.screen_offset);
    if (p.resume == Resume::value_pending && at < count) {
        pixels.fill(chunk[at++], p.pending_count);
        p.resume = Resume::between_codes;
    }
    at = pixels.decode_codes(chunk, at, count);
    if (at < count) {
        // The chunk's last byte begins a code: one pixel, or a run whose value is the next chunk's
        // first byte.
        const std::uint8_t code = chunk[at];
        if ((code & 0xC0) != 0xC0) {
            pixels.fill(code, 1);
        } else {
            p.resume = Resume::value_pending;
            p.pending_count = (code & 0x3F) == 0 ? 1 : code & 0x3F;
            p.screen_offset = pixels.offset();
            return;
        }
    }
    p.resume = Resume::between_codes;
    p.screen_offset = pixels.offset();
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
    if (p.blank_height != 0 && !in_mode_13h(r)) clear_screen_from(r, (p.blank_height - 1u) * display::screen_width);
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
