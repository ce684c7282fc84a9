// Keys from a terminal's byte stream: UTF-8 text becomes code-page characters, control bytes the
// BIOS's codes (Enter 13, Backspace 8, Tab 9, Ctrl+letter 1..26), escape sequences the keys without
// a character (arrows, function keys: character 0), each with its set-1 scan code where the key is
// known. Esc alone and Esc starting a sequence send the same byte: a lone Esc is told apart by the
// bytes that do not follow it within a short time (expire_escape).
#pragma once

#include <cstdint>
#include <vector>

#include "host/utf8_decoder.h"

namespace vx::platform {

struct TerminalKey {
    std::uint8_t character = 0;
    std::uint8_t scan_code = 0;  // 0 where the terminal does not tell which key it was
    bool operator==(const TerminalKey&) const = default;
};

class TerminalKeyDecoder {
public:
    // How long an Esc waits for the rest of an escape sequence.
    static constexpr std::uint64_t escape_timeout_us = 50'000;

    // Feeds one byte from the terminal; appends the keys it completes.
    void feed(std::uint8_t byte, std::vector<TerminalKey>& keys);
    // Nothing followed an Esc in time: it was the Esc key (or a sequence that never finished).
    void expire_escape(std::vector<TerminalKey>& keys);
    // An Esc or an escape sequence is open and waiting for its next byte.
    bool escape_pending() const { return state_ != State::ground; }

private:
    enum class State { ground, escape, control_sequence, single_shift };

    void feed_ground(std::uint8_t byte, std::vector<TerminalKey>& keys);
    void finish_control_sequence(std::uint8_t final_byte, std::vector<TerminalKey>& keys);

    State state_ = State::ground;
    std::vector<int> parameters_;
    Utf8Decoder utf8_;
    std::vector<char32_t> code_points_;
};

// The set-1 scan code of the key that types ASCII character `c` on a US keyboard, or 0.
std::uint8_t scan_code_of_ascii(char32_t c);

}  // namespace vx::platform
