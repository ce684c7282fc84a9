#include "backends/terminal/terminal_keys.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "data/code_page.h"

namespace vx::platform {

namespace {

constexpr std::uint8_t escape_byte = 0x1B;
constexpr TerminalKey escape_key{27, 0x01};

// The rows of a US keyboard, unshifted and shifted, with the set-1 code of their first key.
struct KeyRow {
    std::string_view plain;
    std::string_view shifted;
    std::uint8_t first_scan_code;
};
constexpr std::array<KeyRow, 5> keyboard_rows{{
    {"1234567890-=", "!@#$%^&*()_+", 0x02},
    {"qwertyuiop[]", "QWERTYUIOP{}", 0x10},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E},
    {"\\zxcvbnm,./", "|ZXCVBNM<>?", 0x2B},
    {" ", " ", 0x39},
}};

// Keys without a character: scan code by the final letter of "ESC [ x" or "ESC O x".
std::uint8_t scan_code_of_final(std::uint8_t final_byte) {
    switch (final_byte) {
        case 'A': return 0x48;  // up
        case 'B': return 0x50;  // down
        case 'C': return 0x4D;  // right
        case 'D': return 0x4B;  // left
        case 'H': return 0x47;  // home
        case 'F': return 0x4F;  // end
        case 'P': return 0x3B;  // F1
        case 'Q': return 0x3C;  // F2
        case 'R': return 0x3D;  // F3
        case 'S': return 0x3E;  // F4
        default: return 0;
    }
}

// "ESC [ n ~" keys (the VT220 numbering).
std::uint8_t scan_code_of_tilde(int number) {
    switch (number) {
        case 1: case 7: return 0x47;   // home
        case 2: return 0x52;           // insert
        case 3: return 0x53;           // delete
        case 4: case 8: return 0x4F;   // end
        case 5: return 0x49;           // page up
        case 6: return 0x51;           // page down
        case 11: return 0x3B; case 12: return 0x3C; case 13: return 0x3D; case 14: return 0x3E;
        case 15: return 0x3F; case 17: return 0x40; case 18: return 0x41; case 19: return 0x42;
        case 20: return 0x43; case 21: return 0x44; case 23: return 0x57; case 24: return 0x58;
        default: return 0;
    }
}

}  // namespace

std::uint8_t scan_code_of_ascii(char32_t c) {
    for (const KeyRow& row : keyboard_rows) {
        for (std::size_t i = 0; i < row.plain.size(); ++i) {
            if (c == static_cast<unsigned char>(row.plain[i]) || c == static_cast<unsigned char>(row.shifted[i])) {
                return static_cast<std::uint8_t>(row.first_scan_code + i);
            }
        }
    }
    return 0;
}

void TerminalKeyDecoder::feed(std::uint8_t byte, std::vector<TerminalKey>& keys) {
    switch (state_) {
        case State::ground: feed_ground(byte, keys); return;
        case State::escape:
            if (byte == '[') {
                state_ = State::control_sequence;
                parameters_.assign(1, 0);
            } else if (byte == 'O') {
                state_ = State::single_shift;
            } else {
                // Esc, then a key of its own (Alt+key arrives this way): both are typed.
                keys.push_back(escape_key);
                state_ = State::ground;
                feed_ground(byte, keys);
            }
            return;
        case State::control_sequence:
            if (byte >= '0' && byte <= '9') {
                parameters_.back() = std::min(parameters_.back() * 10 + (byte - '0'), 9999);
            } else if (byte == ';') {
                parameters_.push_back(0);
            } else if (byte >= 0x40 && byte <= 0x7E) {
                finish_control_sequence(byte, keys);
                state_ = State::ground;
            } else if (byte < 0x20 || byte > 0x7E) {
                state_ = State::ground;  // not a sequence after all: drop it
                feed_ground(byte, keys);
            }
            return;
        case State::single_shift:
            if (const std::uint8_t scan = scan_code_of_final(byte); scan != 0) keys.push_back({0, scan});
            state_ = State::ground;
            return;
    }
}

void TerminalKeyDecoder::finish_control_sequence(std::uint8_t final_byte, std::vector<TerminalKey>& keys) {
    const std::uint8_t scan = final_byte == '~' ? scan_code_of_tilde(parameters_.front()) : scan_code_of_final(final_byte);
    if (scan != 0) keys.push_back({0, scan});  // other sequences (reports, unknown keys) type nothing
}

void TerminalKeyDecoder::expire_escape(std::vector<TerminalKey>& keys) {
    if (state_ == State::escape) keys.push_back(escape_key);
    state_ = State::ground;
}

void TerminalKeyDecoder::feed_ground(std::uint8_t byte, std::vector<TerminalKey>& keys) {
    if (byte < 0x80) {
        utf8_ = Utf8Decoder{};  // an ASCII byte ends an unfinished character (which is not typed)
        if (byte == escape_byte) {
            state_ = State::escape;
            return;
        }
        switch (byte) {
            case '\r': keys.push_back({13, 0x1C}); return;
            case '\n': keys.push_back({10, 0x1C}); return;  // Ctrl+Enter, as the BIOS gives it
            case '\t': keys.push_back({9, 0x0F}); return;
            case 0x7F: case 0x08: keys.push_back({8, 0x0E}); return;  // Backspace, as terminals send it
            default: break;
        }
        if (byte >= 0x01 && byte <= 0x1A) {  // Ctrl+letter
            keys.push_back({byte, scan_code_of_ascii(static_cast<char32_t>('a' + byte - 1))});
            return;
        }
        if (byte < 0x20) return;  // other control bytes are no keys of the PC's
    }
    code_points_.clear();
    utf8_.feed(byte, code_points_);
    for (const char32_t c : code_points_) {
        if (c < 0x20) continue;  // a control byte that broke a sequence
        if (const std::optional<std::uint8_t> character = data::byte_of(c)) {
            keys.push_back({*character, scan_code_of_ascii(c)});
        }
    }
}

}  // namespace vx::platform
