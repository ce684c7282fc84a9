// A menu row's title: 31 code-page bytes padded with blanks. Where a title is named apart from the
// menu (a message, a list, an article's heading) its trailing blanks are dropped.
#pragma once

#include <string>
#include <string_view>

#include "data/issue_tables.h"

namespace vx::rules {

// All 31 bytes, as the menu draws them.
std::string_view title_bytes(const data::MenuEntry& entry);
// The title without its trailing blanks (and NUL bytes, which draw as blanks).
std::string_view trimmed_title(const data::MenuEntry& entry);

// The trimmed title in UTF-8, every byte as the glyph the font draws for it: control bytes, CR, LF
// and TAB included, so that a title can never start a line or move a cursor.
std::string trimmed_title_glyphs(const data::MenuEntry& entry);

// Code-page bytes in UTF-8, every byte as its glyph (see trimmed_title_glyphs).
std::string glyphs_utf8(std::string_view code_page_text);

}  // namespace vx::rules
