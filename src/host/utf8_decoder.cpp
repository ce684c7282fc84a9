#include "host/utf8_decoder.h"

namespace vx::platform {

void Utf8Decoder::start(std::uint8_t byte, std::vector<char32_t>& out) {
    if (byte < 0x80) {
        out.push_back(byte);
    } else if ((byte & 0xE0) == 0xC0) {
        code_point_ = byte & 0x1Fu;
        smallest_allowed_ = 0x80;
        continuation_bytes_left_ = 1;
    } else if ((byte & 0xF0) == 0xE0) {
        code_point_ = byte & 0x0Fu;
        smallest_allowed_ = 0x800;
        continuation_bytes_left_ = 2;
    } else if ((byte & 0xF8) == 0xF0) {
        code_point_ = byte & 0x07u;
        smallest_allowed_ = 0x10000;
        continuation_bytes_left_ = 3;
    } else {
        out.push_back(replacement);  // a stray continuation byte or an invalid lead byte
    }
}

void Utf8Decoder::feed(std::uint8_t byte, std::vector<char32_t>& out) {
    if (continuation_bytes_left_ == 0) {
        start(byte, out);
        return;
    }
    if ((byte & 0xC0) != 0x80) {
        continuation_bytes_left_ = 0;
        out.push_back(replacement);
        start(byte, out);
        return;
    }
    code_point_ = (code_point_ << 6) | (byte & 0x3Fu);
    if (--continuation_bytes_left_ > 0) return;
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    const bool valid = code_point_ >= smallest_allowed_ && code_point_ <= 0x10FFFF &&
                       !(code_point_ >= 0xD800 && code_point_ <= 0xDFFF);
    out.push_back(valid ? code_point_ : replacement);
}

std::vector<char32_t> decode_utf8(std::string_view text) {
    Utf8Decoder decoder;
    std::vector<char32_t> code_points;
    for (const char c : text) decoder.feed(static_cast<std::uint8_t>(c), code_points);
    if (decoder.in_sequence()) code_points.push_back(Utf8Decoder::replacement);
    return code_points;
}

}  // namespace vx::platform
