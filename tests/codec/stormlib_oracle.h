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

}  // namespace vx::codec::oracle
