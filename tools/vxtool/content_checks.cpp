#include "content_checks.h"

#include <algorithm>

#include "archive/little_endian.h"
#include "tool_error.h"

namespace vx::tool {
namespace {

using archive::read_le16;
using archive::read_le32;

constexpr std::size_t pcx_header_bytes = 128;
constexpr std::size_t palette_bytes = 768;
constexpr std::uint8_t pcx_palette_marker = 12;

constexpr std::size_t mod_header_bytes = 1084;
constexpr std::size_t mod_instruments = 31;
constexpr std::size_t mod_pattern_bytes = 1024;  // 64 rows x 4 channels x 4 bytes

// MOD files store 16-bit values high byte first, unlike the PCX and PIC headers. The caller must
// make sure that `at` + 1 is inside the span.
std::uint16_t read_be16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>((bytes[at] << 8) | bytes[at + 1]);
}

}  // namespace

Warnings check_pcx(std::span<const std::uint8_t> bytes, const std::string& file) {
    const std::string at = place(file);
    if (bytes.size() < pcx_header_bytes + 1 + palette_bytes) {
        throw ToolError(at + "too short for a PCX header and a 256-colour palette");
    }
    if (bytes[0] != 0x0A) throw ToolError(at + "not a PCX file (a picture is a PCX, a PNG or a JPEG file)");
    if (bytes[2] != 1) throw ToolError(at + "not run-length encoded (encoding " + std::to_string(bytes[2]) + ")");
    const unsigned bits = bytes[3];
    const unsigned planes = bytes[65];
    if (bits != 8 || planes != 1) {
        throw ToolError(at + std::to_string(bits) + " bits per pixel in " + std::to_string(planes) +
                        " planes; the viewer shows 8-bit pictures of one plane");
    }
    if (bytes[bytes.size() - palette_bytes - 1] != pcx_palette_marker) {
        throw ToolError(at + "no 256-colour palette at the end (marker 12 before the last 768 bytes)");
    }
    Warnings warnings;
    const int width = read_le16(bytes, 8) - read_le16(bytes, 4) + 1;
    const int height = read_le16(bytes, 10) - read_le16(bytes, 6) + 1;
    const unsigned bytes_per_line = read_le16(bytes, 66);
    if (width != 640 || height != 480 || bytes_per_line != 640) {
        warnings.push_back(at + std::to_string(width) + "x" + std::to_string(height) + " with " +
                           std::to_string(bytes_per_line) +
                           " bytes a line; the viewer draws 640x480 rows of 640 bytes, so it shows sheared");
    }
    const unsigned field_14 = read_le16(bytes, 14);
    if (field_14 == 200) {
        warnings.push_back(at + "header field at offset 14 is 200: the viewer shows it in the 320x200 mode");
    } else if (field_14 == 350) {
        warnings.push_back(at + "header field at offset 14 is 350: the viewer blanks it from row 349 down");
    }
    // A run code of 0xC0 counts no pixel: the viewer draws one here, other programs none, so the
    // picture looks different elsewhere.
    std::size_t zero_runs = 0;
    std::size_t first_zero_run = 0;
    const std::size_t data_end = bytes.size() - palette_bytes - 1;
    for (std::size_t i = pcx_header_bytes; i < data_end; ++i) {
        if ((bytes[i] & 0xC0) != 0xC0) continue;
        if (bytes[i] == 0xC0 && zero_runs++ == 0) first_zero_run = i;
        ++i;  // the run's colour byte
    }
    if (zero_runs > 0) {
        warnings.push_back(at + std::to_string(zero_runs) + " run code" + (zero_runs == 1 ? "" : "s") +
                           " 0xC0 (a run of no pixels), the first at byte " + std::to_string(first_zero_run) +
                           ": the viewer draws one pixel for each, other programs none, so the picture looks "
                           "different elsewhere");
    }
    return warnings;
}

Warnings check_mod(std::span<const std::uint8_t> bytes, const std::string& file, bool intro) {
    const std::string at = place(file);
    // Covers every fixed offset read below: the sample records, the song length at 950, the order
    // table and the signature.
    if (bytes.size() < mod_header_bytes) throw ToolError(at + "too short for a 31-instrument MOD header");
    const std::string signature(bytes.begin() + 1080, bytes.begin() + 1084);
    if (signature != "M.K.") {
        std::string shown;
        // Unprintable bytes become '?' so that an arbitrary file can't put control characters into
        // the message.
        for (const char c : signature) shown += (c >= 0x20 && c < 0x7F) ? c : '?';
        throw ToolError(at + "signature '" + shown +
                        "' at byte 1080; the player takes 4-channel 'M.K.' modules with 31 instruments");
    }
    const unsigned song_length = bytes[950];
    if (song_length < 1 || song_length > 128) {
        throw ToolError(at + "song length " + std::to_string(song_length) + "; 1 to 128 positions");
    }
    const auto order = bytes.subspan(952, 128);
    // Patterns are numbered from 0, so a highest entry of 5 means 6 stored patterns. All 128
    // entries count, including those after the song length, because a pattern named only there is
    // stored in the file as well.
    const std::size_t patterns = *std::ranges::max_element(order) + 1u;
    std::size_t needed = mod_header_bytes + patterns * mod_pattern_bytes;
    // Each 30-byte sample record, starting at byte 20, has its length at offset 22. The length
    // counts 16-bit words, hence the doubling: 1000 means 2000 bytes.
    for (std::size_t i = 0; i < mod_instruments; ++i) needed += 2u * read_be16(bytes, 20 + i * 30 + 22);
    // Only a shortfall is an error; extra bytes after the last sample are accepted.
    if (bytes.size() < needed) {
        throw ToolError(at + "truncated: " + std::to_string(bytes.size()) + " bytes, its header declares " +
                        std::to_string(needed));
    }
    Warnings warnings;
    if (intro && song_length < 3) {
        warnings.push_back(at + "song length " + std::to_string(song_length) +
                           ": the intro ends at the third song position, so it waits for Esc");
    }
    return warnings;
}

void check_intro_picture(std::span<const std::uint8_t> bytes, const std::string& file) {
    const std::string at = place(file);
    if (bytes.size() != intro_picture_bytes) {
        throw ToolError(at + std::to_string(bytes.size()) + " bytes; the intro picture is a 64800-byte PIC (or a PNG or a JPEG)");
    }
    struct Field {
        const char* name;
        std::uint32_t value;
        std::uint32_t expected;
    };
    const Field fields[] = {
        {"type", read_le16(bytes, 0), 0x9119},   {"width", read_le16(bytes, 2), 320},
        {"height", read_le16(bytes, 4), 200},    {"x position", read_le16(bytes, 6), 0},
        {"y position", read_le16(bytes, 8), 0},  {"bits per pixel", bytes[10], 8},
        {"compression", bytes[11], 0},           {"pixel data size", read_le32(bytes, 12), 64000},
    };
    for (const Field& field : fields) {
        if (field.value != field.expected) {
            throw ToolError(at + "PIC header field '" + field.name + "' is " + std::to_string(field.value) +
                            ", expected " + std::to_string(field.expected));
        }
    }
    const auto palette = bytes.subspan(32, palette_bytes);
    const auto too_bright = std::ranges::find_if(palette, [](std::uint8_t v) { return v > 63; });
    if (too_bright != palette.end()) {
        throw ToolError(at + "palette value " + std::to_string(*too_bright) + " at byte " +
                        std::to_string(32 + (too_bright - palette.begin())) + "; the DAC takes 0 to 63");
    }
}

}  // namespace vx::tool
