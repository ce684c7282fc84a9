// A PCX picture as the reader's picture viewer shows it: the run-length stream from byte 128 on written
// to consecutive screen offsets of a cleared screen (rows not treated apart, what lies past the
// screen's end dropped), the palette from the stream's last 768 bytes shifted to the display's 6 bits
// and shown as its converter shows them, the 320x200 mode for a header field of 200 at offset 14 and
// the screen blanked from row 349 down for 350. So the exported picture is the one the reader shows,
// a sheared one included.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vx::tool::exporting {

struct ShownPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> indexes;       // width x height palette indexes
    std::vector<std::uint32_t> palette;      // 256 colours, 0xRRGGBB as the display shows them
};

// Throws ToolError naming `name` when the stream is too short for a header and a palette.
ShownPicture picture_as_shown(std::span<const std::uint8_t> pcx, const std::string& name);

// The intro picture (the 64,800-byte PIC of the music start): 320x200 with its own 6-bit palette.
ShownPicture intro_picture_as_shown(std::span<const std::uint8_t> pic, const std::string& name);

}  // namespace vx::tool::exporting
