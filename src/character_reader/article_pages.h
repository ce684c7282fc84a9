// An article laid out in pages for the terminal, by the readers' one pagination (rules/article_pages.h):
// the reader's own line breaks, nothing re-wrapped.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vx::character_reader {

// One page: its lines in the code page, without their line ends.
using ArticlePage = std::vector<std::string>;

// `text` is the WorkBuffer from the article's first byte on, its 0xFF included. There is always at
// least one page (an empty text has one empty page).
std::vector<ArticlePage> paginate_article(std::span<const std::uint8_t> text);

// The whole stored article as UTF-8 for a pipe or a screen reader: its CR LF line ends become LF, a
// final end mark 26 is dropped, and each line is plain_text of its bytes.
std::string article_as_utf8(std::span<const std::uint8_t> stored);

// Code-page text for plain output: every control byte (a lone CR or LF, a tab, ESC) as a visible
// escape such as \r or \x1b, so that no title or line can forge or overwrite another; every other
// byte as its character.
std::string plain_text(std::string_view code_page_text);

}  // namespace vx::character_reader
