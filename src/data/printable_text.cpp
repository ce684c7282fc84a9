/*
 * Walks the text one UTF-8 sequence at a time: sequence_at measures and decodes it, then printable
 * copies it or has append_escape spell it out. A byte that starts no valid sequence is escaped
 * alone and the walk resumes at the very next byte, so E2 41 gives \xe2 and then A.
 */
#include "data/printable_text.h"

#include <cstdio>

namespace vx::data {
namespace {

void append_escape(std::string& out, unsigned byte) {
    switch (byte) {
        case '\r': out += "\\r"; return;
        case '\n': out += "\\n"; return;
        case '\t': out += "\\t"; return;
        default: break;
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02x", byte & 0xFFu);
    out += hex;
}

// The length of the well-formed UTF-8 sequence at `at`, 0 when there is none; `c` its code point.
std::size_t sequence_at(std::string_view text, std::size_t at, char32_t& c) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    if (lead < 0x80) { c = lead; return 1; }
    if ((lead & 0xE0) == 0xC0) { c = lead & 0x1Fu; length = 2; }
    else if ((lead & 0xF0) == 0xE0) { c = lead & 0x0Fu; length = 3; }
    else if ((lead & 0xF8) == 0xF0) { c = lead & 0x07u; length = 4; }
    else return 0;
    // A sequence cut off by the end of the text counts as malformed; this also keeps the loop
    // below within bounds.
    if (at + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) return 0;
        c = (c << 6) | (next & 0x3Fu);
    }
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, values past Unicode's end and surrogates: C0 AF decodes to 0x2F,
    // below the 0x80 that two bytes require.
    if (c < smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

std::string printable(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        char32_t c = 0;
        const std::size_t length = sequence_at(utf8, at, c);
        if (length == 0) {
            append_escape(out, static_cast<unsigned char>(utf8[at]));
            ++at;
            continue;
        }
        // Tested on the code point, not the bytes: C2 9B is valid UTF-8 for U+009B and comes out
        // as the single escape \x9b.
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F)) {
            append_escape(out, static_cast<unsigned>(c));
        } else {
            out.append(utf8.substr(at, length));
        }
        at += length;
    }
    return out;
}

}  // namespace vx::data
