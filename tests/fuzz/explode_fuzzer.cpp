// explode over arbitrary bytes: no fault under the sanitizers, and the call contract holds for
// every input: writes of exactly 4,096 bytes but the last, no write after a shorter one, reads of
// 2,048, a stream length within the input, and the same result when only that many bytes are given.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "codec/explode.h"

namespace {

using namespace vx::codec;

struct Context {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t read_pos = 0;
    std::size_t written = 0;
    bool saw_short_write = false;
    std::uint64_t checksum = 0;
};

std::size_t read_input(std::uint8_t* buffer, std::size_t wanted, void* context) {
    auto& c = *static_cast<Context*>(context);
    if (wanted != explode_read_request) std::abort();
    const std::size_t count = std::min(wanted, c.size - c.read_pos);
    if (count > 0) std::memcpy(buffer, c.data + c.read_pos, count);
    c.read_pos += count;
    return count;
}

void write_output(const std::uint8_t* data, std::size_t count, void* context) {
    auto& c = *static_cast<Context*>(context);
    if (c.saw_short_write || count > explode_chunk_size) std::abort();
    if (count != explode_chunk_size) c.saw_short_write = true;
    for (std::size_t i = 0; i < count; ++i) c.checksum = c.checksum * 31 + data[i];
    c.written += count;
}

ExplodeOutcome run(const std::uint8_t* data, std::size_t size, ExplodeWorkArea& work, Context& context) {
    context = Context{data, size};
    return explode(read_input, write_output, work, &context);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ExplodeWorkAreaPtr work = make_explode_work_area();
    Context first{data, size};
    const ExplodeOutcome outcome = run(data, size, *work, first);
    if (outcome.input_bytes_used > size) std::abort();
    if (outcome.output_bytes != first.written) std::abort();
    if (outcome.result == ExplodeResult::ok) {
        if (!first.saw_short_write) std::abort();  // the last write, perhaps of 0 bytes, must come
        // The bytes after the stream do not matter: the stream alone gives the same.
        Context second{data, outcome.input_bytes_used};
        const ExplodeOutcome again = run(data, outcome.input_bytes_used, *work, second);
        if (again.result != ExplodeResult::ok || again.input_bytes_used != outcome.input_bytes_used ||
            second.written != first.written || second.checksum != first.checksum) {
            std::abort();
        }
    } else if (first.saw_short_write) {
        std::abort();  // a failed stream delivers whole chunks only
    }
    return 0;
}
