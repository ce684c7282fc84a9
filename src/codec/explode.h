// PKWARE Data Compression Library "implode" streams: the decompressor (explode).
//
// Format notes. A stream begins with two header bytes: the literal mode (0: literals are plain 8-bit
// values, 1: literals are coded with the format's fixed literal code table) and the dictionary size
// code (4, 5 or 6: 1,024, 2,048 or 4,096 bytes). Then follows a bit stream, least significant bit
// first, of literals and length/distance pairs with the format's fixed code tables, ending with the
// end code (length code 519). The stream is padded to a whole byte.
//
// Call contract (the archive relies on it): input is asked for through `read` (2,048 bytes a request;
// fewer returned means that is all there is, 0 means no more input); output is delivered in order
// through `write` in chunks of exactly 4,096 bytes and one last chunk of 0 to 4,095 bytes (0 when the
// output length is a multiple of 4,096). The chunk buffer is valid only during the call. The work area
// is one fixed block; explode allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace vx::codec {

// Result of explode: 0 for success, every other value a failure.
enum class ExplodeResult : std::uint16_t {
    ok = 0,
    bad_header = 1,       // literal mode not 0/1, or dictionary code not 4/5/6
    damaged_stream = 2,   // a distance before the start of the output, or an invalid code
    input_exhausted = 3,  // the input ended before the end code
};

const char* to_string(ExplodeResult result);

// Reads up to `wanted` bytes into `buffer`; returns how many were delivered (0: no more input).
using ReadCallback = std::size_t (*)(std::uint8_t* buffer, std::size_t wanted, void* context);
// Receives `count` bytes of output, in order.
using WriteCallback = void (*)(const std::uint8_t* data, std::size_t count, void* context);

inline constexpr std::size_t explode_read_request = 2048;
inline constexpr std::size_t explode_chunk_size = 4096;

// The decompressor's fixed work area: input buffer, the sliding dictionary and the output chunk.
// Reused by every call; make one and keep it.
struct ExplodeWorkArea;
struct ExplodeWorkAreaDeleter {
    void operator()(ExplodeWorkArea* area) const;
};
using ExplodeWorkAreaPtr = std::unique_ptr<ExplodeWorkArea, ExplodeWorkAreaDeleter>;
ExplodeWorkAreaPtr make_explode_work_area();

struct ExplodeOutcome {
    ExplodeResult result = ExplodeResult::ok;
    // Input bytes the stream used, from its first header byte to the end of the byte that holds the
    // end code: where the next stream of an archive begins.
    std::size_t input_bytes_used = 0;
    // Output bytes delivered through `write`.
    std::size_t output_bytes = 0;
    // Output bytes decoded: all of them for a whole stream; for a failed one, exactly how many came
    // before the fault (the last of them, less than a chunk, are decoded but not delivered).
    std::size_t decoded_bytes = 0;
};

ExplodeOutcome explode(ReadCallback read, WriteCallback write, ExplodeWorkArea& work, void* context);

}  // namespace vx::codec
