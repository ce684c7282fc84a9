/*
 * Computes the optimum by dynamic programming over bit costs. Literals and copy lengths are priced
 * once up front; then a backward pass finds, for each position, the cheapest way to encode the
 * rest, using the costs already known for later positions. Only the size comes out, since the
 * choices themselves are not kept. Time grows with input size times dictionary size.
 */
#include "exact_parse.h"

#include <algorithm>
#include <array>
#include <vector>

#include "codec/code_tables.h"

namespace vx::bench {

namespace format = codec::format;

std::size_t smallest_stream_size(std::span<const std::uint8_t> input, codec::ImplodeOptions options) {
    const std::size_t n = input.size();
    const unsigned dictionary = static_cast<unsigned>(options.dictionary);
    const unsigned dictionary_bits = dictionary == 1024 ? 4 : dictionary == 2048 ? 5 : 6;

    std::array<unsigned, 256> literal_bits{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        literal_bits[byte] = 1 + (options.literals == codec::LiteralMode::coded ? format::literal_code_lengths[byte] : 8u);
    }
    std::array<unsigned, format::max_copy_length + 1> length_bits{};
    for (unsigned length = format::min_copy_length; length <= format::max_copy_length; ++length) {
        const auto& cls = format::length_classes[format::length_class_of(length)];
        length_bits[length] = 1 + cls.code_length + cls.extra_bits;
    }
    // The upper part of distance - 1 has a prefix code, the rest is stored raw: with 6 low bits,
    // distance 130 gives 129 >> 6 = 2 as the code index.
    const auto copy_bits = [&](unsigned length, unsigned distance) {
        const unsigned low = format::distance_low_bits(length, dictionary_bits);
        return length_bits[length] + format::distance_code_lengths[(distance - 1) >> low] + low;
    };

    // Backwards from the end: cost[p] is the fewest bits that encode input[p..n). match[d] is the
    // length of the copy at distance d at the current position (capped at the longest copy), found
    // from the one at the next position.
    std::vector<std::uint64_t> cost(n + 1, 0);
    std::vector<std::uint16_t> match(dictionary + 1, 0);
    std::array<std::uint16_t, format::max_copy_length + 1> nearest{};  // nearest distance of each length
    for (std::size_t p = n; p-- > 0;) {
        const unsigned reach = static_cast<unsigned>(std::min<std::size_t>(dictionary, p));
        const std::uint8_t byte = input[p];
        for (unsigned d = 1; d <= reach; ++d) {
            const unsigned longer = std::min<unsigned>(match[d] + 1u, format::max_copy_length);
            // Updated in place: match[d] still holds the length at p + 1, so an equal byte extends
            // it and a different one resets it.
            match[d] = input[p - d] == byte ? static_cast<std::uint16_t>(longer) : 0;
        }
        unsigned longest = 1;
        for (unsigned d = 1; d <= reach; ++d) {
            // With match[2] = 3 and match[5] = 6, lengths 2 and 3 get distance 2, and 4 to 6 get
            // distance 5. Entries above longest are stale and not read.
            for (; longest < match[d]; ++longest) nearest[longest + 1] = static_cast<std::uint16_t>(d);
        }
        std::uint64_t best = literal_bits[byte] + cost[p + 1];
        for (unsigned length = 2; length <= longest; ++length) {
            const unsigned distance = nearest[length];
            // If the nearest distance is too far for a shortest copy, so are all others.
            if (length == format::min_copy_length && distance > format::max_short_copy_distance) continue;
            best = std::min<std::uint64_t>(best, copy_bits(length, distance) + cost[p + length]);
        }
        cost[p] = best;
    }
    const auto& end_class = format::length_classes[format::length_class_of(format::end_of_stream_length)];
    const std::uint64_t end_bits = 1 + end_class.code_length + end_class.extra_bits;
    // Two header bytes plus the bits rounded up: 17 bits take 3 bytes, 5 in all.
    return 2 + static_cast<std::size_t>((cost[0] + end_bits + 7) / 8);
}

}  // namespace vx::bench
