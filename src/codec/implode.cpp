// The compressor: an optimal parse. The format's codes are fixed, so the exact bit cost of every
// literal and copy is known in advance, and the cheapest encoding of the input (over the copies the
// match finder offers) is a shortest path through the positions, found in one forward pass.
#include "codec/implode.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

#include "codec/bit_writer.h"
#include "codec/code_tables.h"
#include "codec/match_finder.h"

namespace vx::codec {

namespace {

// Search effort: how many earlier positions a search compares at most. Every position is searched and
// every length of every copy found is weighed (no copy is taken unweighed for being long), so that
// the output is the smallest the format allows, or within a few millionths of it, on every file of
// the demo issue and the benchmark corpus.
constexpr unsigned search_depth = 256;

constexpr auto length_class_table = [] {
    std::array<std::uint8_t, format::end_of_stream_length + 1> table{};
    for (unsigned length = format::min_copy_length; length <= format::end_of_stream_length; ++length) {
        table[length] = static_cast<std::uint8_t>(format::length_class_of(length));
    }
    return table;
}();

class Coster {
public:
    Coster(LiteralMode mode, unsigned dictionary_bits) : dictionary_bits_(dictionary_bits) {
        for (unsigned byte = 0; byte < 256; ++byte) {
            literal_[byte] = 1 + (mode == LiteralMode::coded ? format::literal_code_lengths[byte] : 8u);
        }
        for (unsigned length = format::min_copy_length; length <= format::max_copy_length; ++length) {
            const auto& cls = format::length_classes[length_class_table[length]];
            length_[length] = static_cast<std::uint16_t>(1 + cls.code_length + cls.extra_bits);
        }
    }

    unsigned literal(std::uint8_t byte) const { return literal_[byte]; }

    unsigned copy(unsigned length, unsigned distance) const {
        const unsigned low = format::distance_low_bits(length, dictionary_bits_);
        return length_[length] + format::distance_code_lengths[(distance - 1) >> low] + low;
    }
    // The parts of a copy of length 3 or more: its length code with extra bits, and its distance.
    unsigned length(unsigned length) const { return length_[length]; }
    unsigned distance(unsigned distance) const {
        return format::distance_code_lengths[(distance - 1) >> dictionary_bits_] + dictionary_bits_;
    }

private:
    unsigned dictionary_bits_;
    std::array<std::uint16_t, 256> literal_{};
    std::array<std::uint16_t, format::max_copy_length + 1> length_{};
};

unsigned dictionary_bits_of(DictionarySize size) {
    switch (size) {
        case DictionarySize::size_1024: return 4;
        case DictionarySize::size_2048: return 5;
        case DictionarySize::size_4096: return 6;
    }
    throw std::invalid_argument("implode: dictionary size must be 1024, 2048 or 4096");
}

// One step of the parse: how position i + length was reached from position i.
struct Step {
    std::uint16_t length = 0;    // 1 for a literal
    std::uint16_t distance = 0;  // 0 for a literal
};

// A position of the parse, as one number: the cheapest bit count found to reach it above the step
// that does it (its length, 1 for a literal, and its distance, 0 for a literal). A cheaper way in is
// then a minimum, taken without a branch: which candidate wins follows no pattern a predictor could
// learn. Of two equally cheap ways the shorter step stays.
using Node = std::uint64_t;
constexpr Node unreached = std::numeric_limits<Node>::max();
constexpr Node node_of(std::uint64_t cost, unsigned length, unsigned distance) {
    return cost << 32 | std::uint64_t{length} << 16 | distance;
}
constexpr std::uint32_t cost_of(Node node) { return static_cast<std::uint32_t>(node >> 32); }
constexpr Step step_of(Node node) {
    return {static_cast<std::uint16_t>(node >> 16), static_cast<std::uint16_t>(node)};
}

// The input is parsed in blocks of this many positions, each a shortest path of its own from its
// start to its end, so that the parse's memory is bounded whatever the input's size (12 MiB). The
// copies of a block still reach back into the blocks before it; only a copy that would run across a
// block's end is cut there, which costs a few bits a block. Inputs up to a block are parsed whole.
constexpr std::size_t parse_block = std::size_t{1} << 20;
// The stream is handed on in pieces of about this size.
constexpr std::size_t output_piece = 256 * 1024;

class Parser {
public:
    Parser(std::span<const std::uint8_t> input, const Coster& coster, unsigned max_distance)
        : input_(input),
          coster_(coster),
          finder_(input, max_distance, format::max_copy_length, search_depth, format::max_copy_length),
          nodes_(std::min(input.size(), parse_block) + 1) {}

    // The cheapest steps from `begin` to `end` (at most a block further), in stream order. Every
    // position before `begin` has been parsed.
    const std::vector<Step>& cheapest_steps(std::size_t begin, std::size_t end) {
        Node* const node = nodes_.data();  // node[i]: position begin + i
        std::fill(nodes_.begin(), nodes_.begin() + static_cast<std::ptrdiff_t>(end - begin + 1), unreached);
        node[0] = node_of(0, 0, 0);
        for (std::size_t pos = begin; pos < end; ++pos) {
            Node* const at = node + (pos - begin);
            const std::uint64_t here = cost_of(at[0]);
            at[1] = std::min(at[1], node_of(here + coster_.literal(input_[pos]), 1, 0));
            if (const unsigned distance = finder_.nearest_pair(pos); distance != 0 && pos + 2 <= end) {
                at[2] = std::min(at[2], node_of(here + coster_.copy(2, distance), 2, distance));
            }
            const std::size_t count = finder_.find_and_add(pos, matches_);
            const std::size_t room = end - pos;  // no copy runs past the block's end
            unsigned length = 3;
            for (std::size_t m = 0; m < count; ++m) {
                const Match match = matches_[m];
                const Node base = node_of(here + coster_.distance(match.distance), 0, match.distance);
                const unsigned longest = static_cast<unsigned>(std::min<std::size_t>(match.length, room));
                for (; length <= longest; ++length) {
                    at[length] = std::min(at[length], base + node_of(coster_.length(length), length, 0));
                }
            }
        }

        // Walk back from the end, then put the steps in stream order.
        steps_.clear();
        for (std::size_t i = end - begin; i > 0; i -= step_of(node[i]).length) steps_.push_back(step_of(node[i]));
        std::reverse(steps_.begin(), steps_.end());
        return steps_;
    }

private:
    std::span<const std::uint8_t> input_;
    const Coster& coster_;
    MatchFinder finder_;
    std::vector<Node> nodes_;
    std::vector<Step> steps_;
    std::array<Match, MatchFinder::max_matches> matches_{};
};

void put_code(BitWriter& out, format::StreamCode code) { out.put(code.bits, code.length); }

void put_copy(BitWriter& out, unsigned length, unsigned distance, unsigned dictionary_bits) {
    const unsigned cls = length_class_table[length];
    out.put(1, 1);
    put_code(out, format::length_codes[cls]);
    out.put(length - format::length_classes[cls].base, format::length_classes[cls].extra_bits);
    if (length == format::end_of_stream_length) return;
    const unsigned low = format::distance_low_bits(length, dictionary_bits);
    put_code(out, format::distance_codes[(distance - 1) >> low]);
    out.put((distance - 1) & ((1u << low) - 1), low);
}

}  // namespace

void implode(std::span<const std::uint8_t> input, ImplodeOptions options, ImplodeSink sink, void* context) {
    if (input.size() >= std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("implode: input of 4 GiB or more");
    }
    const unsigned dictionary_bits = dictionary_bits_of(options.dictionary);
    const Coster coster(options.literals, dictionary_bits);
    Parser parser(input, coster, static_cast<unsigned>(options.dictionary));

    std::vector<std::uint8_t> piece;
    piece.reserve(output_piece + 1024);
    piece.push_back(static_cast<std::uint8_t>(options.literals));
    piece.push_back(static_cast<std::uint8_t>(dictionary_bits));
    BitWriter out(piece);
    for (std::size_t begin = 0; begin < input.size(); begin += parse_block) {
        const std::size_t end = std::min(input.size(), begin + parse_block);
        std::size_t pos = begin;
        for (const Step step : parser.cheapest_steps(begin, end)) {
            if (step.distance == 0) {
                const std::uint8_t byte = input[pos];
                out.put(0, 1);
                if (options.literals == LiteralMode::coded) {
                    put_code(out, format::literal_codes[byte]);
                } else {
                    out.put(byte, 8);
                }
            } else {
                put_copy(out, step.length, step.distance, dictionary_bits);
            }
            pos += step.length;
            if (piece.size() >= output_piece) {
                sink(piece.data(), piece.size(), context);
                piece.clear();
            }
        }
    }
    put_copy(out, format::end_of_stream_length, 0, dictionary_bits);
    out.finish();
    sink(piece.data(), piece.size(), context);
}

std::vector<std::uint8_t> implode(std::span<const std::uint8_t> input, ImplodeOptions options) {
    std::vector<std::uint8_t> stream;
    stream.reserve(input.size() / 2 + 16);
    implode(input, options, [](const std::uint8_t* data, std::size_t count, void* context) {
        auto& out = *static_cast<std::vector<std::uint8_t>*>(context);
        out.insert(out.end(), data, data + count);
    }, &stream);
    return stream;
}

}  // namespace vx::codec
