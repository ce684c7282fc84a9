// Typed text arrives as UTF-8 (SDL's text events, a terminal's bytes); the keyboard buffer holds
// code-page bytes. The decoder takes the bytes one at a time, as a terminal delivers them.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace vx::platform {

class Utf8Decoder {
public:
    // Stands for a malformed sequence. It has no glyph in the code page, so it is never typed.
    static constexpr char32_t replacement = U'\uFFFD';

    // Feeds one byte and appends the code points it completes to `out`: none while a sequence is
    // open, one usually, two when the byte breaks an open sequence (the replacement, then the byte's
    // own character).
    void feed(std::uint8_t byte, std::vector<char32_t>& out);
    bool in_sequence() const { return continuation_bytes_left_ > 0; }

private:
    void start(std::uint8_t byte, std::vector<char32_t>& out);

    char32_t code_point_ = 0;
    char32_t smallest_allowed_ = 0;
    int continuation_bytes_left_ = 0;
};

// The code points of a complete UTF-8 text; a sequence cut off at the end is malformed.
std::vector<char32_t> decode_utf8(std::string_view text);

}  // namespace vx::platform
