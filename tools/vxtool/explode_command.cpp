// vxtool explode: the stream at the start of a file into the bytes it holds. Whatever follows the
// stream in the file is left alone; the bytes the stream used are printed, so that a file of streams
// back to back can be taken apart. The output is written as it is decoded, in pieces of a fixed
// size, so that memory stays small whatever the stream expands to; it appears under its name only
// once the whole stream has decoded.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "archive/byte_source.h"
#include "codec/explode.h"
#include "command_table.h"
#include "host/atomic_file.h"
#include "host/utf8_path.h"

namespace vx::tool {

namespace {

// Output is gathered into pieces of this size before each write to the file.
constexpr std::size_t output_piece_size = 256 * 1024;

struct Streams {
    std::span<const std::uint8_t> input;
    std::size_t read_pos = 0;
    platform::AtomicFileWriter& output;
    std::vector<std::uint8_t> piece;

    void flush() {
        output.write(piece);
        piece.clear();
    }
};

std::size_t read_input(std::uint8_t* buffer, std::size_t wanted, void* context) {
    auto& s = *static_cast<Streams*>(context);
    const std::size_t count = std::min(wanted, s.input.size() - s.read_pos);
    if (count > 0) std::memcpy(buffer, s.input.data() + s.read_pos, count);
    s.read_pos += count;
    return count;
}

void write_output(const std::uint8_t* data, std::size_t count, void* context) {
    auto& s = *static_cast<Streams*>(context);
    if (s.piece.size() + count > output_piece_size) s.flush();
    s.piece.insert(s.piece.end(), data, data + count);
}

}  // namespace

int explode_command(std::span<const std::string> arguments) {
    if (arguments.size() != 2) throw UsageError("needs IN and OUT");
    const std::string& in = arguments[0];
    const std::string& out = arguments[1];

    const std::vector<std::uint8_t> input = archive::read_whole_file(platform::path_from_utf8(in));
    // Without a commit the temporary file goes and whatever was at OUT stays as it was.
    platform::AtomicFileWriter writer(platform::path_from_utf8(out));
    Streams streams{input, 0, writer, {}};
    streams.piece.reserve(output_piece_size);
    const auto work = codec::make_explode_work_area();
    const codec::ExplodeOutcome outcome = codec::explode(read_input, write_output, *work, &streams);
    if (outcome.result != codec::ExplodeResult::ok) {
        throw std::runtime_error(in + ": not a whole PKWARE DCL implode stream (" + codec::to_string(outcome.result) +
                                 " after " + std::to_string(outcome.decoded_bytes) + " bytes of output); " + out +
                                 " not written");
    }
    streams.flush();
    writer.commit();
    std::printf("%s: stream of %zu input bytes (of %zu in the file) exploded to %zu bytes\n", in.c_str(),
                outcome.input_bytes_used, input.size(), outcome.output_bytes);
    return 0;
}

}  // namespace vx::tool
