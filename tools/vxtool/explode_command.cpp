// vxtool explode: the stream at the start of a file into the bytes it holds. Whatever follows the
// stream in the file is left alone; the bytes the stream used are printed, so that a file of streams
// back to back can be taken apart.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "archive/atomic_file.h"
#include "archive/byte_source.h"
#include "codec/explode.h"
#include "command_table.h"

namespace vx::tool {

namespace {

struct Buffers {
    std::span<const std::uint8_t> input;
    std::size_t read_pos = 0;
    std::vector<std::uint8_t> output;
};

std::size_t read_input(std::uint8_t* buffer, std::size_t wanted, void* context) {
    auto& b = *static_cast<Buffers*>(context);
    const std::size_t count = std::min(wanted, b.input.size() - b.read_pos);
    if (count > 0) std::memcpy(buffer, b.input.data() + b.read_pos, count);
    b.read_pos += count;
    return count;
}

void write_output(const std::uint8_t* data, std::size_t count, void* context) {
    auto& b = *static_cast<Buffers*>(context);
    b.output.insert(b.output.end(), data, data + count);
}

}  // namespace

int explode_command(std::span<const std::string> arguments) {
    if (arguments.size() != 2) throw UsageError("needs IN and OUT");
    const std::string& in = arguments[0];
    const std::string& out = arguments[1];

    const std::vector<std::uint8_t> input = archive::read_whole_file(in);
    Buffers buffers{input, 0, {}};
    const auto work = codec::make_explode_work_area();
    const codec::ExplodeOutcome outcome = codec::explode(read_input, write_output, *work, &buffers);
    if (outcome.result != codec::ExplodeResult::ok) {
        throw std::runtime_error(in + ": " + codec::to_string(outcome.result) + " (result " +
                                 std::to_string(static_cast<int>(outcome.result)) + ", after " +
                                 std::to_string(outcome.output_bytes) + " bytes of output); " + out +
                                 " not written");
    }
    archive::write_file_atomically(out, buffers.output);
    std::printf("%s: stream of %zu input bytes (of %zu in the file) exploded to %zu bytes\n", in.c_str(),
                outcome.input_bytes_used, input.size(), buffers.output.size());
    return 0;
}

}  // namespace vx::tool
