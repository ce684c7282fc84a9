// The issue as plain text, without any screen control: for a screen reader, a braille display or a
// pipe.
#pragma once

#include <cstddef>
#include <ostream>

#include "character_reader/issue_archive.h"
#include "data/issue_tables.h"

namespace vx::character_reader {

// The menu page by page: the header with the page number, then each column's rows from the top. An
// entry that opens something starts with its number (what --article takes) and its kind.
void write_menu(std::ostream& out, const data::IssueTables& tables);

// The article of entry `number`, its stored text in UTF-8. Throws vx::FatalError when the entry is not
// an article.
void write_article(std::ostream& out, const data::IssueTables& tables, IssueArchive& archive, std::size_t number);

}  // namespace vx::character_reader
