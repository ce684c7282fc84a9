/*
 * Turns code-page bytes into UTF-8: to_utf8 walks the text, append_utf8 looks a byte up in
 * code_page, and append_utf8_code_point splits the code point into one to four bytes.
 */
#include "data/code_page.h"

namespace vx::data {

void append_utf8_code_point(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // Byte 0x93, ő, is U+0151: 0xC0 | 5 and 0x80 | 0x11 give C5 91.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void append_utf8(std::string& out, std::uint8_t byte) { append_utf8_code_point(out, code_page[byte]); }

std::string to_utf8(std::string_view code_page_text) {
    std::string out;
    out.reserve(code_page_text.size());
    for (const char ch : code_page_text) {
        const auto byte = static_cast<std::uint8_t>(ch);
        // The table holds glyphs for these three (0x0D is ♪), so they bypass it to stay line
        // breaks and tabs.
        if (byte == '\r' || byte == '\n' || byte == '\t') out += ch;
        else append_utf8(out, byte);
    }
    return out;
}

}  // namespace vx::data
