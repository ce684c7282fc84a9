// An article laid out in pages, as the readers lay it out. The text runs from the article's first byte
// to the 0xFF that extraction puts after it. Only CRs count: a page ends after every 20th, also when
// nothing but the end follows. A line ends at CR (its LF after it is skipped) or at a 0 (a CR the
// window reader has already drawn); the text ends at 0xFF or the end mark 26, and what follows the
// last line end is not shown. Nothing is re-wrapped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vx::rules {

inline constexpr std::size_t lines_per_page = 20;

// Where each page begins, as offsets into `text`; there is always a first page at 0. A CR in the
// text's last two bytes starts an empty page at its last byte rather than past the text.
std::vector<std::size_t> article_page_starts(std::span<const std::uint8_t> text);

// One line of a page: its bytes are text[begin, end), and text[end] is the CR or 0 that ends it.
struct LineExtent {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// The lines of the page that starts at `start`: at most 20, fewer where the text ends.
std::vector<LineExtent> article_page_lines(std::span<const std::uint8_t> text, std::size_t start);

// The stored article (as saved or extracted: CR LF line ends, an end mark 26 at the end) split at its
// line ends. Every other byte stays in its line, a lone CR or LF among them.
std::vector<std::string> stored_article_lines(std::span<const std::uint8_t> stored);

}  // namespace vx::rules
