/*
 * Drives StormLib's callback-based implode and explode over data in memory. Each call passes two
 * callbacks and the address of a local state struct, which StormLib hands back as param; the read
 * callback advances read_pos and the write callback stores what comes out. One state struct
 * collects into a growing vector, the other fills a span supplied by the caller. A failure becomes
 * an exception when compressing and an empty optional when decoding.
 */
#include "stormlib_oracle.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

// StormLib installs no header for its DCL routines; these are their classic callback signatures.
extern "C" {
// C linkage leaves the parameter types out of the symbol name, so a wrong signature here would
// still link and fail only at run time.
unsigned int implode(unsigned int (*read_buf)(char* buf, unsigned int* size, void* param),
                     void (*write_buf)(char* buf, unsigned int* size, void* param), char* work_buf, void* param,
                     unsigned int* type, unsigned int* dsize);
unsigned int explode(unsigned int (*read_buf)(char* buf, unsigned int* size, void* param),
                     void (*write_buf)(char* buf, unsigned int* size, void* param), char* work_buf, void* param);
}

namespace vx::codec::oracle {

namespace {

// Larger than either of StormLib's work structures.
constexpr std::size_t work_buffer_size = 64 * 1024;

// The input is only a view, so the caller's bytes must outlive the call.
struct Streams {
    std::span<const std::uint8_t> input;
    std::size_t read_pos = 0;
    std::vector<std::uint8_t> output;
};

unsigned int read_input(char* buf, unsigned int* size, void* param) {
    auto& s = *static_cast<Streams*>(param);
    // read_pos never passes the end, so the subtraction cannot wrap. At the end count is 0, and
    // that return value tells StormLib there is no more input.
    const std::size_t count = std::min<std::size_t>(*size, s.input.size() - s.read_pos);
    // An empty span may hold a null pointer, which memcpy must not be given.
    if (count > 0) std::memcpy(buf, s.input.data() + s.read_pos, count);
    s.read_pos += count;
    return static_cast<unsigned int>(count);
}

void write_output(char* buf, unsigned int* size, void* param) {
    auto& s = *static_cast<Streams*>(param);
    s.output.insert(s.output.end(), reinterpret_cast<const std::uint8_t*>(buf),
                    reinterpret_cast<const std::uint8_t*>(buf) + *size);
}

struct FixedStreams {
    std::span<const std::uint8_t> input;
    std::size_t read_pos = 0;
    std::span<std::uint8_t> output;
    std::size_t write_pos = 0;
    bool overflow = false;
};

unsigned int read_fixed(char* buf, unsigned int* size, void* param) {
    auto& s = *static_cast<FixedStreams*>(param);
    const std::size_t count = std::min<std::size_t>(*size, s.input.size() - s.read_pos);
    if (count > 0) std::memcpy(buf, s.input.data() + s.read_pos, count);
    s.read_pos += count;
    return static_cast<unsigned int>(count);
}

void write_fixed(char* buf, unsigned int* size, void* param) {
    auto& s = *static_cast<FixedStreams*>(param);
    // Compares with the room left, which cannot wrap because write_pos never exceeds the size. The
    // callback returns nothing and so cannot stop StormLib; the flag lets explode_into reject the
    // result afterwards.
    if (*size > s.output.size() - s.write_pos) {
        s.overflow = true;
        return;
    }
    std::memcpy(s.output.data() + s.write_pos, buf, *size);
    s.write_pos += *size;
}

}  // namespace

// Allocated once and used again by each explode_into, so one object must not decode on two threads
// at the same time.
StormLibExploder::StormLibExploder() : work_(work_buffer_size) {}

std::optional<std::size_t> StormLibExploder::explode_into(std::span<const std::uint8_t> stream,
                                                          std::span<std::uint8_t> output) {
    FixedStreams s{stream, 0, output, 0, false};
    if (::explode(read_fixed, write_fixed, work_.data(), &s) != 0 || s.overflow) return std::nullopt;
    return s.write_pos;
}

std::vector<std::uint8_t> stormlib_implode(std::span<const std::uint8_t> input, ImplodeOptions options) {
    std::vector<char> work(work_buffer_size);
    Streams s{input, 0, {}};
    unsigned int type = static_cast<unsigned int>(options.literals);  // 0 binary, 1 ASCII
    unsigned int dictionary = static_cast<unsigned int>(options.dictionary);
    // The leading :: picks StormLib's function; the plain name would find the codec's own implode.
    const unsigned int error = ::implode(read_input, write_output, work.data(), &s, &type, &dictionary);
    if (error != 0) throw std::runtime_error("StormLib implode failed with code " + std::to_string(error));
    // A member of a local is not moved implicitly, so without std::move the whole output would be
    // copied.
    return std::move(s.output);
}

std::optional<std::vector<std::uint8_t>> stormlib_explode(std::span<const std::uint8_t> stream) {
    std::vector<char> work(work_buffer_size);
    Streams s{stream, 0, {}};
    if (::explode(read_input, write_output, work.data(), &s) != 0) return std::nullopt;
    return std::move(s.output);
}

}  // namespace vx::codec::oracle
