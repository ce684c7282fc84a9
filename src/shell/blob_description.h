// A blob of the issue as a user knows it, for messages: "the article 'Beköszöntő' on page 1, row 3",
// "the title picture", "module 1 (RO#44_1.MOD)".
#pragma once

#include <cstdint>
#include <string>

#include "data/issue_tables.h"

namespace vx::shell {

// The menu row or fixed blob whose ArchiveOffset is `offset` (a row with content before the inert
// rows that share its offset); "the blob" when none is.
std::string blob_description(const data::IssueTables& tables, std::uint32_t offset);

}  // namespace vx::shell
