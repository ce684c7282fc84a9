// implode, then explode: every input comes back byte for byte, in the literal mode and dictionary
// size that the first input byte selects.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "codec/explode.h"
#include "codec/implode.h"

namespace {

using namespace vx::codec;

// The state both callbacks reach through explode's untyped context pointer. The span only views
// the compressed stream, so that vector has to outlive the Context.
struct Context {
    std::span<const std::uint8_t> input;
    std::size_t read_pos = 0;
    std::vector<std::uint8_t> output;
};

std::size_t read_input(std::uint8_t* buffer, std::size_t wanted, void* context) {
    auto& c = *static_cast<Context*>(context);
    // read_pos never passes input.size(), so the subtraction cannot wrap; with 10 bytes left, a
    // request for 2,048 gets 10 and the next one 0.
    const std::size_t count = std::min(wanted, c.input.size() - c.read_pos);
    if (count > 0) std::memcpy(buffer, c.input.data() + c.read_pos, count);
    c.read_pos += count;
    return count;
}

void write_output(const std::uint8_t* data, std::size_t count, void* context) {
    auto& c = *static_cast<Context*>(context);
    c.output.insert(c.output.end(), data, data + count);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    constexpr DictionarySize dictionaries[] = {DictionarySize::size_1024, DictionarySize::size_2048,
                                               DictionarySize::size_4096};
    // Bit 0 picks the literal mode, the bits above it the dictionary: 5 gives coded and 2 % 3 = 2,
    // size_4096; 6 gives plain and 3 % 3 = 0, size_1024.
    const ImplodeOptions options{(data[0] & 1) ? LiteralMode::coded : LiteralMode::plain,
                                 dictionaries[(data[0] >> 1) % 3]};
    const std::span<const std::uint8_t> input(data + 1, size - 1);
    const std::vector<std::uint8_t> stream = implode(input, options);

    // Built once and reused, so no result may depend on what an earlier input left in it.
    static const ExplodeWorkAreaPtr work = make_explode_work_area();
    Context context{stream, 0, {}};
    const ExplodeOutcome outcome = explode(read_input, write_output, *work, &context);
    if (outcome.result != ExplodeResult::ok || outcome.input_bytes_used != stream.size()) std::abort();
    // The sizes are compared first because std::equal has no end for the output.
    if (context.output.size() != input.size() || !std::equal(input.begin(), input.end(), context.output.begin())) {
        std::abort();
    }
    return 0;
}
