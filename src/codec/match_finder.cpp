#include "codec/match_finder.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace vx::codec {

namespace {

// Number of equal bytes at `a` and `b`, at most `limit`.
unsigned common_length(const std::uint8_t* a, const std::uint8_t* b, unsigned limit) {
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

}  // namespace

MatchFinder::MatchFinder(std::span<const std::uint8_t> data, unsigned max_distance, unsigned max_length,
                         unsigned chain_limit, unsigned nice_length)
    : data_(data),
      max_distance_(std::min<unsigned>(max_distance, ring_size)),
      max_length_(max_length),
      chain_limit_(std::min<unsigned>(chain_limit, max_matches)),
      nice_length_(nice_length),
      head3_(std::size_t{1} << hash_bits, 0),
      head4_(std::size_t{1} << hash_bits, 0),
      chain_(ring_size, 0),
      pair_head_(std::size_t{1} << 16, 0) {}

std::uint32_t MatchFinder::hash3(std::size_t pos) const {
    const std::uint32_t key = data_[pos] | (std::uint32_t{data_[pos + 1]} << 8) | (std::uint32_t{data_[pos + 2]} << 16);
    return (key * 2654435761u) >> (32 - hash_bits);
}

std::uint32_t MatchFinder::hash4(std::size_t pos) const {
    std::uint32_t key = 0;
    for (unsigned i = 0; i < 4; ++i) key |= std::uint32_t{data_[pos + i]} << (8 * i);
    return (key * 2246822519u) >> (32 - hash_bits);
}

unsigned MatchFinder::nearest_pair(std::size_t pos) const {
    if (pos + 2 > data_.size()) return 0;
    const std::uint32_t earlier = pair_head_[pair_key(pos)];
    if (earlier == 0) return 0;
    const std::size_t distance = pos - (earlier - 1);
    return distance <= 256 ? static_cast<unsigned>(distance) : 0;
}

std::size_t MatchFinder::find(std::size_t pos, std::array<Match, max_matches>& matches) const {
    const std::size_t remaining = data_.size() - pos;
    const unsigned limit = static_cast<unsigned>(std::min<std::size_t>(max_length_, remaining));
    if (limit < 3) return 0;
    const std::size_t oldest = pos > max_distance_ ? pos - max_distance_ : 0;
    const std::uint8_t* const data = data_.data();
    const std::uint32_t* const chain = chain_.data();
    const std::uint8_t* const here = data + pos;
    const unsigned nice = nice_length_;

    std::size_t count = 0;
    unsigned best = 2;
    // The nearest earlier position with the same three bytes (its hash, that is) gives the nearest copy
    // of length 3; longer copies are searched among positions with the same four bytes.
    if (const std::uint32_t nearest = head3_[hash3(pos)]; nearest != 0 && nearest - 1 >= oldest) {
        const std::size_t from = nearest - 1;
        const unsigned length = common_length(here, data + from, limit);
        if (length >= 3) {
            best = length;
            matches[count++] = {static_cast<std::uint16_t>(length), static_cast<std::uint16_t>(pos - from)};
            if (length >= nice || length == limit) return count;
        }
    }
    if (limit < 4) return count;
    std::uint32_t candidate = head4_[hash4(pos)];
    for (unsigned tries = chain_limit_; candidate != 0 && tries > 0; --tries) {
        const std::size_t from = candidate - 1;
        if (from < oldest) break;
        const std::uint8_t* const there = data + from;
        if (there[best] == here[best] && there[0] == here[0]) {
            const unsigned length = common_length(here, there, limit);
            if (length > best) {
                best = length;
                matches[count++] = {static_cast<std::uint16_t>(length), static_cast<std::uint16_t>(pos - from)};
                if (length >= nice || length == limit) break;
            }
        }
        const std::uint32_t next = chain[from % ring_size];
        if (next >= candidate) break;  // the ring slot was reused: the chain ends here
        candidate = next;
    }
    return count;
}

void MatchFinder::insert(std::size_t pos) {
    const auto stored = static_cast<std::uint32_t>(pos + 1);
    if (pos + 2 <= data_.size()) pair_head_[pair_key(pos)] = stored;
    if (pos + 3 <= data_.size()) head3_[hash3(pos)] = stored;
    if (pos + 4 <= data_.size()) {
        std::uint32_t& head = head4_[hash4(pos)];
        chain_[pos % ring_size] = head;
        head = stored;
    }
}

}  // namespace vx::codec
