// StormLib's PKWARE DCL implementation (its classic implode/explode), the independent reference the
// codec's tests and benchmarks compare against. Never linked into the reader or vxtool.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "codec/implode.h"

namespace vx::codec::oracle {

std::vector<std::uint8_t> stormlib_implode(std::span<const std::uint8_t> input, ImplodeOptions options);

// The decoded bytes, or nothing when StormLib reports an error.
std::optional<std::vector<std::uint8_t>> stormlib_explode(std::span<const std::uint8_t> stream);

// StormLib's explode without allocation, for benchmarks: decodes into `output`, which must be large
// enough, using the work area `work`. The decoded byte count, or nothing on an error.
class StormLibExploder {
public:
    StormLibExploder();
    std::optional<std::size_t> explode_into(std::span<const std::uint8_t> stream, std::span<std::uint8_t> output);

private:
    std::vector<char> work_;
};

}  // namespace vx::codec::oracle
