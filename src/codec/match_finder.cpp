#include "codec/match_finder.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace vx::codec {

namespace {

// Number of equal bytes at `a` and `b`, at most `limit`.
[[gnu::always_inline]] inline unsigned common_length(const std::uint8_t* a, const std::uint8_t* b, unsigned limit) {
    unsigned n = 0;
    if constexpr (std::endian::native == std::endian::little) {
        while (n + 8 <= limit) {
            std::uint64_t x = 0;
            std::uint64_t y = 0;
            std::memcpy(&x, a + n, 8);
            std::memcpy(&y, b + n, 8);
            if (x != y) return n + static_cast<unsigned>(std::countr_zero(x ^ y)) / 8;
            n += 8;
        }
    }
    while (n < limit && a[n] == b[n]) ++n;
    return n;
}

constexpr unsigned run_cap = 0xFFFF;

}  // namespace

MatchFinder::MatchFinder(std::span<const std::uint8_t> data, unsigned max_distance, unsigned max_length,
                         unsigned depth, unsigned nice_length)
    : data_(data),
      max_distance_(std::min<unsigned>(max_distance, ring_size - 1)),
      max_length_(max_length),
      depth_(depth),
      nice_length_(std::min(nice_length, max_length)),
      root_(std::size_t{1} << hash_bits, 0),
      children_(2 * ring_size, 0),
      pair_head_(std::size_t{1} << 16, 0),
      run_newest_(256 * (std::size_t{max_length} + 1), 0) {}

std::uint32_t MatchFinder::hash3(std::size_t pos) const {
    const std::uint32_t key = data_[pos] | (std::uint32_t{data_[pos + 1]} << 8) | (std::uint32_t{data_[pos + 2]} << 16);
    return (key * 2654435761u) >> (32 - hash_bits);
}

std::size_t MatchFinder::find_and_add(std::size_t pos, std::array<Match, max_matches>& matches) {
    return walk<true>(pos, matches.data());
}

void MatchFinder::add(std::size_t pos) { walk<false>(pos, nullptr); }

template <bool Report>
std::size_t MatchFinder::walk(std::size_t pos, Match* matches) {
    const std::size_t remaining = data_.size() - pos;
    if (pos >= run_end_) {
        run_start_ = pos;
        run_end_ = pos + 1;
        while (run_end_ < data_.size() && data_[run_end_] == data_[pos]) ++run_end_;
    }
    // Equal bytes from here on, and equal ones just before (both capped).
    const unsigned run_here = static_cast<unsigned>(std::min<std::size_t>(run_end_ - pos, run_cap));
    const unsigned run_behind = static_cast<unsigned>(std::min<std::size_t>(pos - run_start_, run_cap));
    if (remaining >= 2) pair_head_[pair_key(pos)] = static_cast<std::uint16_t>(pos);
    const unsigned limit = static_cast<unsigned>(std::min<std::size_t>(max_length_, remaining));
    if (limit < 3) return 0;
    const std::size_t oldest = pos > max_distance_ ? pos - max_distance_ : 0;
    const std::uint8_t* const data = data_.data();
    const std::uint8_t* const here = data + pos;

    std::size_t count = 0;
    unsigned best = 2;
    const auto record = [&](unsigned length, std::size_t from) {
        best = length;
        if constexpr (Report) matches[count++] = {static_cast<std::uint16_t>(length), static_cast<std::uint16_t>(pos - from)};
    };

    if (run_behind > 0 && run_here >= 3) record(std::min(run_here, limit), pos - 1);
    // Deep in a run only an earlier position with a run of the same length can match further. At the
    // start of a long run the trees are searched as well, for the nearest shorter copies.
    const bool deep = run_here > tree_run_limit;
    const auto same_run = [&] {
        std::uint32_t& newest = run_newest_[here[0] * (std::size_t{max_length_} + 1) + std::min(run_here, max_length_)];
        if constexpr (Report) {
            if (newest != 0 && newest - 1 >= oldest && best < limit) {
                const std::size_t from = newest - 1;
                const unsigned length = common_length(here, data + from, limit);
                if (length > best) record(length, from);
            }
        }
        newest = static_cast<std::uint32_t>(pos + 1);
    };
    if (deep && run_behind > 0) {
        same_run();
        return count;
    }

    // The tree walk. `smaller` and `greater` are the links still to be set: where the next position
    // found to sort before (after) this one goes. Everything under them shares at least
    // `smaller_length` (`greater_length`) leading bytes with this position.
    std::uint32_t& root = root_[hash3(pos)];
    std::uint32_t candidate = root;
    root = static_cast<std::uint32_t>(pos + 1);
    std::uint32_t* const own = children_.data() + 2 * (pos % ring_size);
    std::uint32_t* smaller = own;
    std::uint32_t* greater = own + 1;
    unsigned smaller_length = 0;
    unsigned greater_length = 0;
    const unsigned tree_limit = std::min(nice_length_, limit);  // the trees order positions this far
    for (unsigned steps = depth_;; --steps) {
        if (candidate == 0 || candidate - 1 < oldest || steps == 0) {
            *smaller = 0;
            *greater = 0;
            break;
        }
        const std::size_t from = candidate - 1;
        const std::uint8_t* const there = data + from;
        std::uint32_t* const links = children_.data() + 2 * (from % ring_size);
        unsigned length = std::min(smaller_length, greater_length);
        length += common_length(here + length, there + length, tree_limit - length);
        if (length > best) {
            // A copy cut short at the trees' limit may go on: measure it whole.
            record(length == tree_limit ? common_length(here, there, limit) : length, from);
        }
        if (length == tree_limit) {
            // Equal as far as the trees look: this position takes the candidate's place.
            *smaller = links[0];
            *greater = links[1];
            break;
        }
        if (there[length] < here[length]) {
            *smaller = candidate;
            smaller = links + 1;
            candidate = *smaller;
            smaller_length = length;
        } else {
            *greater = candidate;
            greater = links;
            candidate = *greater;
            greater_length = length;
        }
    }
    if (deep) same_run();
    return count;
}

template std::size_t MatchFinder::walk<true>(std::size_t, Match*);
template std::size_t MatchFinder::walk<false>(std::size_t, Match*);

}  // namespace vx::codec
