// The compressor: an optimal parse. The format's codes are fixed, so the exact bit cost of every
// literal and copy is known in advance, and the cheapest encoding of the input (over the copies the
// match finder offers) is a shortest path through the positions, found in one forward pass.
#include "codec/implode.h"

#include <array>
#include <limits>
#include <stdexcept>

#include "codec/bit_writer.h"
#include "codec/code_tables.h"
#include "codec/match_finder.h"

namespace vx::codec {

namespace {

// Search effort: earlier positions a search compares at most, and the copy length taken without
// looking further (positions inside it are not searched). Chosen so that the output stays within a
// few hundredths of a percent of the smallest the format allows on pictures, prose and modules.
constexpr unsigned search_depth = 64;
constexpr unsigned nice_length = 256;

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

std::vector<Step> cheapest_steps(std::span<const std::uint8_t> input, const Coster& coster, unsigned max_distance) {
    const std::size_t n = input.size();
    std::vector<Node> nodes(n + 1, unreached);
    Node* const node = nodes.data();
    node[0] = node_of(0, 0, 0);

    MatchFinder finder(input, max_distance, format::max_copy_length, search_depth, nice_length);
    std::array<Match, MatchFinder::max_matches> matches{};
    std::size_t searched_from = 0;  // positions before this lie inside a long copy and are not searched
    for (std::size_t pos = 0; pos < n; ++pos) {
        const std::uint64_t here = cost_of(node[pos]);
        node[pos + 1] = std::min(node[pos + 1], node_of(here + coster.literal(input[pos]), 1, 0));
        if (pos < searched_from) {
            finder.add(pos);
            continue;
        }
        if (const unsigned distance = finder.nearest_pair(pos); distance != 0) {
            node[pos + 2] = std::min(node[pos + 2], node_of(here + coster.copy(2, distance), 2, distance));
        }
        const std::size_t count = finder.find_and_add(pos, matches);
        unsigned length = 3;
        for (std::size_t m = 0; m < count; ++m) {
            const Match match = matches[m];
            const Node base = node_of(here + coster.distance(match.distance), 0, match.distance);
            for (; length <= match.length; ++length) {
                node[pos + length] = std::min(node[pos + length], base + node_of(coster.length(length), length, 0));
            }
        }
        if (count > 0 && matches[count - 1].length >= nice_length) searched_from = pos + matches[count - 1].length;
    }

    // Walk back from the end, then put the steps in stream order.
    std::vector<Step> steps;
    for (std::size_t pos = n; pos > 0; pos -= step_of(node[pos]).length) steps.push_back(step_of(node[pos]));
    return {steps.rbegin(), steps.rend()};
}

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

std::vector<std::uint8_t> implode(std::span<const std::uint8_t> input, ImplodeOptions options) {
    if (input.size() >= std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("implode: input of 4 GiB or more");
    }
    const unsigned dictionary_bits = dictionary_bits_of(options.dictionary);
    const Coster coster(options.literals, dictionary_bits);
    const std::vector<Step> steps = cheapest_steps(input, coster, static_cast<unsigned>(options.dictionary));

    std::vector<std::uint8_t> stream;
    stream.reserve(input.size() / 2 + 16);
    stream.push_back(static_cast<std::uint8_t>(options.literals));
    stream.push_back(static_cast<std::uint8_t>(dictionary_bits));
    BitWriter out(stream);
    std::size_t pos = 0;
    for (const Step step : steps) {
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
    }
    put_copy(out, format::end_of_stream_length, 0, dictionary_bits);
    out.finish();
    return stream;
}

}  // namespace vx::codec
