#include "codec/explode.h"

#include <array>
#include <bit>
#include <cstring>

#include "codec/code_tables.h"
#include "codec/explode_tables.h"

namespace vx::codec {

namespace {

// The window: `history_size` bytes of history in front of the chunks being filled, then
// `chunks_per_flush` output chunks, then room for the longest copy (and the 8-byte strides of the copy
// loop) that may start just before the chunks are full. When they are full, the chunks are delivered
// and the last `history_size` bytes and the overflow move to the front.
constexpr std::size_t history_size = 4096;  // the largest dictionary
constexpr std::size_t chunks_per_flush = 8;
constexpr std::size_t chunk_area_size = chunks_per_flush * explode_chunk_size;
constexpr std::size_t window_overflow = format::max_copy_length + 32;
constexpr std::size_t window_size = history_size + chunk_area_size + window_overflow;
constexpr std::size_t input_slack = 8;  // the input buffer is readable 8 bytes past its data

}  // namespace

struct ExplodeWorkArea {
    std::array<std::uint8_t, explode_read_request + input_slack> input{};
    std::array<std::uint8_t, window_size> window{};
};

void ExplodeWorkAreaDeleter::operator()(ExplodeWorkArea* area) const { delete area; }

ExplodeWorkAreaPtr make_explode_work_area() { return ExplodeWorkAreaPtr{new ExplodeWorkArea}; }

const char* to_string(ExplodeResult result) {
    switch (result) {
        case ExplodeResult::ok: return "ok";
        case ExplodeResult::bad_header: return "bad header bytes";
        case ExplodeResult::damaged_stream: return "damaged stream";
        case ExplodeResult::input_exhausted: return "input ended before the end code";
    }
    return "unknown explode result";
}

namespace {

// Eight bytes, little-endian, from any address: one unaligned load on a little-endian machine.
std::uint64_t load_le64(const std::uint8_t* p) {
    std::uint64_t value = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&value, p, sizeof value);
    } else {
        for (unsigned i = 0; i < 8; ++i) value |= std::uint64_t{p[i]} << (8 * i);
    }
    return value;
}

// Least-significant-bit-first reader over the callback input. Holds 56 to 63 bits after `refill`.
// Past the end of the input it supplies zero bits and counts them as `phantom_bits`, so that a
// symbol can always be decoded whole; a symbol that used any of them means the input ran out.
class BitReader {
public:
    BitReader(ReadCallback read, void* context, std::uint8_t* buffer)
        : read_(read), context_(context), buffer_(buffer), next_(buffer), end_(buffer) {}

    // Reads one whole byte before the bit stream starts; false when the input has ended.
    bool read_header_byte(std::uint8_t& byte) {
        if (next_ == end_ && !fill_buffer()) return false;
        byte = *next_++;
        ++loaded_bytes_;
        return true;
    }

    void refill() {
        if (end_ - next_ >= 8) {
            // Bits above `count_` already hold the next input bits, so OR-ing them again is harmless.
            bits_ |= load_le64(next_) << count_;
            const unsigned taken = (63 - count_) >> 3;
            next_ += taken;
            loaded_bytes_ += taken;
            count_ |= 56;
            return;
        }
        while (count_ <= 56) {
            if (next_ == end_ && !fill_buffer()) {
                count_ += 8;  // zero bits past the end
                phantom_bits_ += 8;
                continue;
            }
            bits_ |= std::uint64_t{*next_++} << count_;
            ++loaded_bytes_;
            count_ += 8;
        }
    }

    // The reader's state for a loop that decodes from the buffer without it (and so without its
    // stores being taken as possibly changing the reader): taken, advanced while at least 8 bytes
    // stay ahead (where a refill is one load and the input cannot run out), then handed back.
    struct Cursor {
        std::uint64_t bits;
        unsigned count;
        const std::uint8_t* next;
    };
    Cursor cursor() const { return {bits_, count_, next_}; }
    const std::uint8_t* fast_end() const { return end_ - 8; }
    void resume(const Cursor& c) {
        loaded_bytes_ += static_cast<std::size_t>(c.next - next_);
        bits_ = c.bits;
        count_ = c.count;
        next_ = c.next;
    }

    bool overran() const { return count_ < phantom_bits_; }

    // Input bytes used so far, the partly used last byte included; all of them once it overran.
    std::size_t bytes_used() const {
        return overran() ? loaded_bytes_ : loaded_bytes_ - (count_ - phantom_bits_) / 8;
    }

private:
    bool fill_buffer() {
        if (at_end_) return false;
        const std::size_t got = read_(buffer_, explode_read_request, context_);
        if (got == 0 || got > explode_read_request) {
            at_end_ = true;
            return false;
        }
        next_ = buffer_;
        end_ = buffer_ + got;
        return true;
    }

    ReadCallback read_;
    void* context_;
    std::uint8_t* buffer_;
    const std::uint8_t* next_;
    const std::uint8_t* end_;
    bool at_end_ = false;
    std::uint64_t bits_ = 0;
    unsigned count_ = 0;
    unsigned phantom_bits_ = 0;
    std::size_t loaded_bytes_ = 0;
};

// Copies `length` bytes from `distance` back, byte by byte in effect: a copy may overlap its own output.
// May write up to 31 bytes past the copy, which the window leaves room for.
inline void copy_match(std::uint8_t* out, std::size_t distance, std::size_t length) {
    const std::uint8_t* from = out - distance;
    if (distance >= 16) {
        // Most copies are short: the first 32 bytes without a loop test.
        std::memcpy(out, from, 16);
        std::memcpy(out + 16, from + 16, 16);
        for (std::size_t i = 32; i < length; i += 32) {
            std::memcpy(out + i, from + i, 16);
            std::memcpy(out + i + 16, from + i + 16, 16);
        }
    } else if (distance >= 8) {
        // The first 16 bytes without a loop test.
        std::memcpy(out, from, 8);
        std::memcpy(out + 8, from + 8, 8);
        for (std::size_t i = 16; i < length; i += 8) std::memcpy(out + i, from + i, 8);
    } else if (distance == 1) {
        std::memset(out, *from, length);
    } else {
        // A pattern of 2 to 7 bytes repeats with every multiple of its period as well: copy bytes up to
        // the first multiple of at least 8, then 8-byte strides from that far back.
        const std::size_t period = distance * ((8 + distance - 1) / distance);
        const std::size_t head = length < period ? length : period;
        for (std::size_t i = 0; i < head; ++i) out[i] = from[i];
        for (std::size_t i = head; i < length; i += 8) std::memcpy(out + i, out + i - period, 8);
    }
}

constexpr std::uint64_t low_bits(unsigned n) { return (std::uint64_t{1} << n) - 1; }

// The output side of explode: the window, and the chunks delivered from it.
struct OutputWindow {
    std::uint8_t* window;
    WriteCallback write;
    void* context;
    std::size_t pos = history_size;    // next output byte in the window
    std::size_t start = history_size;  // the first output byte in the window (0 once it slid)
    std::size_t delivered = 0;         // output bytes before the chunk area, already delivered

    std::uint8_t* chunks() const { return window + history_size; }
    void deliver(std::size_t count) {
        for (std::size_t offset = 0; offset < count; offset += explode_chunk_size) {
            write(chunks() + offset, explode_chunk_size, context);
        }
        delivered += count;
    }
    // Delivers the chunk area once it is full and moves the history (and overflow) to the front.
    void slide_when_full() {
        if (pos < history_size + chunk_area_size) return;
        deliver(chunk_area_size);
        std::memmove(window, window + chunk_area_size, pos - chunk_area_size);
        pos -= chunk_area_size;
        start = 0;  // a whole dictionary of history lies in front now
    }
};

// One token from the cursor, which has 56 or more bits: a literal, a copy or the end code.
struct Token {
    std::size_t length;    // 1 for a literal, format::end_of_stream_length for the end
    std::size_t distance;  // 0 for a literal
    std::uint8_t literal;
};

template <bool CodedLiterals>
[[gnu::always_inline]] inline Token next_token(BitReader::Cursor& c, unsigned dictionary_bits) {
    std::uint64_t bits = c.bits;
    if ((bits & 1) == 0) {
        if constexpr (CodedLiterals) {
            const auto entry = format::literal_decode_table[(bits >> 1) & low_bits(format::max_literal_code_length)];
            c.bits >>= 1 + entry.code_length;
            c.count -= 1 + entry.code_length;
            return {1, 0, entry.symbol};
        } else {
            c.bits >>= 9;
            c.count -= 9;
            return {1, 0, static_cast<std::uint8_t>(bits >> 1)};
        }
    }
    // A copy: length code and extra bits, then distance code and low bits (at most 30 bits in all).
    const auto length_entry = format::length_decode_table[(bits >> 1) & low_bits(format::max_length_code_length)];
    const unsigned length_bits = 1 + length_entry.code_length;
    const std::size_t length = length_entry.base + ((bits >> length_bits) & low_bits(length_entry.extra_bits));
    unsigned used = length_bits + length_entry.extra_bits;
    bits >>= used;
    if (length == format::end_of_stream_length) {
        c.bits = bits;
        c.count -= used;
        return {length, 0, 0};
    }
    const auto distance_entry = format::distance_decode_table[bits & low_bits(format::max_distance_code_length)];
    const unsigned low_count = format::distance_low_bits(static_cast<unsigned>(length), dictionary_bits);
    const std::size_t distance =
        (std::size_t{distance_entry.high_bits} << low_count) + ((bits >> distance_entry.code_length) & low_bits(low_count)) + 1;
    used = distance_entry.code_length + low_count;
    c.bits = bits >> used;
    c.count -= length_bits + length_entry.extra_bits + used;
    return {length, distance, 0};
}

// Puts one token into the window at `pos`; false when a copy reaches before the start of the output.
[[gnu::always_inline]] inline bool put_token(std::uint8_t* window, std::size_t& pos, std::size_t start, const Token& token) {
    if (token.distance == 0) {
        window[pos++] = token.literal;
        return true;
    }
    if (token.distance > pos - start) return false;
    copy_match(window + pos, token.distance, token.length);
    pos += token.length;
    return true;
}

// Plain literals are 9 bits: after a token, the bits in hand may hold several more, taken here
// without a refill (at most five, or two after a copy: they may land past the chunks' end, within
// the window's overflow).
template <bool CodedLiterals>
[[gnu::always_inline]] inline void take_plain_literals(BitReader::Cursor& c, std::uint8_t* window, std::size_t& pos) {
    if constexpr (!CodedLiterals) {
        while ((c.bits & 1) == 0 && c.count >= 9) {
            window[pos++] = static_cast<std::uint8_t>(c.bits >> 1);
            c.bits >>= 9;
            c.count -= 9;
        }
    }
}

// The token loop, one instance for each literal mode so that the literal path has no test of it.
// While the input buffer holds 8 bytes more, tokens are decoded in a tight loop over local state;
// near the buffer's end, one token at a time through the reader, which refills it and notices the end.
template <bool CodedLiterals>
ExplodeResult decode_tokens(BitReader& in, OutputWindow& out, unsigned dictionary_bits) {
    std::uint8_t* const window = out.window;
    constexpr std::size_t flush_at = history_size + chunk_area_size;
    for (;;) {
        if (out.pos >= flush_at) out.slide_when_full();
        std::size_t pos = out.pos;
        const std::size_t start = out.start;

        BitReader::Cursor c = in.cursor();
        const std::uint8_t* const fast_end = in.fast_end();
        while (c.next <= fast_end && pos < flush_at) {
            c.bits |= load_le64(c.next) << c.count;
            c.next += (63 - c.count) >> 3;
            c.count |= 56;
            const Token token = next_token<CodedLiterals>(c, dictionary_bits);
            if (token.distance == 0 && token.length == 1) {
                window[pos++] = token.literal;
                take_plain_literals<CodedLiterals>(c, window, pos);
                continue;
            }
            if (token.length == format::end_of_stream_length) {
                in.resume(c);
                out.pos = pos;
                return ExplodeResult::ok;
            }
            if (!put_token(window, pos, start, token)) {
                in.resume(c);
                out.pos = pos;
                return ExplodeResult::damaged_stream;
            }
            take_plain_literals<CodedLiterals>(c, window, pos);
        }
        in.resume(c);
        if (pos >= flush_at) {
            out.pos = pos;
            continue;
        }

        in.refill();
        c = in.cursor();
        const Token token = next_token<CodedLiterals>(c, dictionary_bits);
        in.resume(c);
        if (in.overran()) {
            out.pos = pos;
            return ExplodeResult::input_exhausted;
        }
        if (token.length == format::end_of_stream_length) {
            out.pos = pos;
            return ExplodeResult::ok;
        }
        const bool inside = put_token(window, pos, start, token);
        out.pos = pos;
        if (!inside) return ExplodeResult::damaged_stream;
    }
}

}  // namespace

ExplodeOutcome explode(ReadCallback read, WriteCallback write, ExplodeWorkArea& work, void* context) {
    ExplodeOutcome outcome;
    BitReader in(read, context, work.input.data());

    std::uint8_t literal_mode = 0;
    std::uint8_t dictionary_bits = 0;
    if (!in.read_header_byte(literal_mode) || !in.read_header_byte(dictionary_bits)) {
        outcome.result = ExplodeResult::input_exhausted;
        outcome.input_bytes_used = in.bytes_used();
        return outcome;
    }
    if (literal_mode > 1 || dictionary_bits < 4 || dictionary_bits > 6) {
        outcome.result = ExplodeResult::bad_header;
        outcome.input_bytes_used = in.bytes_used();
        return outcome;
    }

    OutputWindow out{work.window.data(), write, context};
    const ExplodeResult result = literal_mode == 1 ? decode_tokens<true>(in, out, dictionary_bits)
                                                   : decode_tokens<false>(in, out, dictionary_bits);

    // Deliver what is complete: whole chunks, then the last 0 to 4,095 bytes. A failed stream still
    // delivers what it decoded before the fault, in the same chunking.
    const std::size_t pending = out.pos - history_size;
    const std::size_t whole = pending / explode_chunk_size * explode_chunk_size;
    out.deliver(whole);
    if (result == ExplodeResult::ok) write(out.chunks() + whole, pending - whole, context);
    outcome.result = result;
    outcome.output_bytes = out.delivered + (result == ExplodeResult::ok ? pending - whole : 0);
    outcome.decoded_bytes = out.delivered + (pending - whole);
    outcome.input_bytes_used = in.bytes_used();
    return outcome;
}

}  // namespace vx::codec
