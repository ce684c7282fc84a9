// Finds earlier occurrences of the bytes at a position within the dictionary: the nearest copy of
// each length, as the optimal parse of implode needs them.
//
// The positions of the dictionary are kept in binary search trees, one for each hash of the first
// three bytes, ordered by the bytes that follow each position, and each position becomes the root of
// its tree when it is added. A search from the root therefore passes the newest positions first, and
// for every length the first copy at least that long it meets is the nearest one. Runs of one byte
// value are handled apart: inside a run the copy one byte back serves every length up to the run's
// end, and of an earlier run only the position whose run is exactly as long can match further; the
// newest of those is kept in a table by byte value and run length, so a run costs one look-up.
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
    // Each copy reported is longer than the one before, from 3 bytes to the longest copy of the format
    // (518), so no search, however deep, reports more than this.
    static constexpr std::size_t max_matches = 516;

    // `max_distance` at most 4,096; `max_length` the longest copy; `depth` how many earlier positions
    // a search compares at most; copies of `nice_length` or more end the search.
    MatchFinder(std::span<const std::uint8_t> data, unsigned max_distance, unsigned max_length, unsigned depth,
                unsigned nice_length);

    // Distance (1 to 256) of the nearest earlier occurrence of the two bytes at `pos`, 0 if none.
    // Every position before `pos` must have been added.
    unsigned nearest_pair(std::size_t pos) const {
        if (pos + 2 > data_.size()) return 0;
        const unsigned distance = static_cast<std::uint16_t>(pos - pair_head_[pair_key(pos)]);
        if (distance == 0 || distance > 256 || distance > pos) return 0;
        const std::uint8_t* const here = data_.data() + pos;
        const std::uint8_t* const there = here - distance;
        return there[0] == here[0] && there[1] == here[1] ? distance : 0;
    }

    // Copies of length 3 or more at `pos`, by increasing length and distance: for every length, the
    // first entry at least that long has the smallest distance found for it. Returns their count.
    // Adds `pos` for later positions. Called for every position in order, or `add` instead.
    std::size_t find_and_add(std::size_t pos, std::array<Match, max_matches>& matches);

    // Adds `pos` without reporting its copies.
    void add(std::size_t pos);

private:
    static constexpr unsigned hash_bits = 14;
    static constexpr std::size_t ring_size = 8192;  // more than the largest dictionary
    // A position with a longer run of equal bytes ahead is not put in a tree: the run's own copy one
    // byte back, and an earlier run of the same length, serve it.
    static constexpr unsigned tree_run_limit = 518;

    template <bool Report>
    std::size_t walk(std::size_t pos, Match* matches);

    std::uint32_t hash3(std::size_t pos) const;
    unsigned pair_key(std::size_t pos) const { return data_[pos] | (unsigned{data_[pos + 1]} << 8); }

    std::span<const std::uint8_t> data_;
    unsigned max_distance_;
    unsigned max_length_;
    unsigned depth_;
    unsigned nice_length_;
    // Positions are stored plus one, so that 0 means "none".
    std::vector<std::uint32_t> root_;      // newest position of each 3-byte hash: its tree's root
    std::vector<std::uint32_t> children_;  // smaller and greater subtree of each position (by pos % ring_size)
    // Newest position of each 2-byte value, its low 16 bits only: a copy of length 2 reaches at most
    // 256 bytes back, and the bytes there are compared before it is believed.
    std::vector<std::uint16_t> pair_head_;
    // The run of equal bytes the position being added lies in, [run_start_, run_end_): found when a
    // position passes the last run's end, so that the finder's memory does not grow with the input.
    std::size_t run_start_ = 0;
    std::size_t run_end_ = 0;
    // The newest position of each byte value and run length (the longest copy and more counted as
    // one length).
    std::vector<std::uint32_t> run_newest_;
};

}  // namespace vx::codec
