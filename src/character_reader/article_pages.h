// An article laid out in pages as the text reader lays it out: a page after every 20th CR, lines ended
// by CR (or a 0 the reader left there), the text ended by 0xFF or the end mark 26, and a last line
// without a CR not shown. The reader's own line breaks: nothing is re-wrapped.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vx::character_reader {

// One page: its lines in the code page, without their line ends.
using ArticlePage = std::vector<std::string>;

// `text` is the WorkBuffer from the article's first byte on, its 0xFF included. There is always at
// least one page (an empty text has one empty page).
std::vector<ArticlePage> paginate_article(std::span<const std::uint8_t> text);

// The whole article as UTF-8 with LF line ends: CR LF becomes LF, a final end mark 26 is dropped and
// every other byte is its character of the code page (a pipe or a screen reader gets the stored text).
std::string article_as_utf8(std::span<const std::uint8_t> stored);

}  // namespace vx::character_reader
