// The files save mode writes: "VX44TEXT.nnn" for an article, "VX44Gnnn.PCX" for a picture, nnn the
// entry number (page x 36 + row) with leading zeros.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace vx::rules {

// An entry's number (0..215) in three digits with leading zeros, as save names, the plain list and the
// export name entries.
std::string entry_digits(std::size_t number);

// The name for an entry of `kind` numbered `number` (0..215); none for a kind that is not saved.
std::optional<std::string> save_file_name(std::uint8_t kind, std::size_t number);

}  // namespace vx::rules
