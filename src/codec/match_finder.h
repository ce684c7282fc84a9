// Finds earlier occurrences of the bytes at a position within the dictionary: the nearest copy of
// each length, as the optimal parse of implode needs them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vx::codec {

struct Match {
    std::uint16_t length;
    std::uint16_t distance;
};

class MatchFinder {
public:
    static constexpr std::size_t max_matches = 64;  // bounds the chain walk as well

    // `max_distance` at most 4,096; `max_length` the longest copy; `chain_limit` how many earlier
    // candidates to try at most; the walk stops at the first match of `nice_length`.
    MatchFinder(std::span<const std::uint8_t> data, unsigned max_distance, unsigned max_length,
                unsigned chain_limit, unsigned nice_length);

    // Distance (1 to 256) of the nearest earlier occurrence of the two bytes at `pos`, 0 if none.
    // Positions before `pos` must all have been inserted.
    unsigned nearest_pair(std::size_t pos) const;

    // Copies of length 3 or more at `pos`, by increasing length and distance: for every length, the
    // first entry at least that long has the smallest distance found for it. Returns their count.
    std::size_t find(std::size_t pos, std::array<Match, max_matches>& matches) const;

    // Records `pos` as a candidate for later positions; called for every position, in order.
    void insert(std::size_t pos);

private:
    static constexpr unsigned hash_bits = 16;
    static constexpr std::size_t ring_size = 4096;

    std::uint32_t hash3(std::size_t pos) const;
    std::uint32_t hash4(std::size_t pos) const;
    unsigned pair_key(std::size_t pos) const { return data_[pos] | (unsigned{data_[pos + 1]} << 8); }

    std::span<const std::uint8_t> data_;
    unsigned max_distance_;
    unsigned max_length_;
    unsigned chain_limit_;
    unsigned nice_length_;
    // Positions are stored plus one, so that 0 means "none".
    std::vector<std::uint32_t> head3_;       // newest position of each 3-byte hash
    std::vector<std::uint32_t> head4_;       // newest position of each 4-byte hash
    std::vector<std::uint32_t> chain_;       // the position before, of the same 4-byte hash (by pos % ring_size)
    std::vector<std::uint32_t> pair_head_;   // newest position of each 2-byte value
};

}  // namespace vx::codec
