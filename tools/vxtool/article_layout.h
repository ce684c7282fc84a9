// How an article's lines land on the reader's screen: 20 lines a page on rows 5 to 24 from column 4 of
// the 80-column text grid. A line of more than 76 characters goes on at column 0 of the next row, over
// the next line; one long enough to reach row 27 is drawn over the button bar.
#pragma once

#include <span>
#include <string>

#include "content_checks.h"

namespace vx::tool {

inline constexpr std::size_t article_first_column = 4;
inline constexpr std::size_t article_first_row = 5;
inline constexpr std::size_t article_lines_per_page = 20;
inline constexpr std::size_t screen_columns = 80;
inline constexpr std::size_t button_bar_first_row = 27;  // pixel row 432

// One warning per line that runs past the screen's right edge, naming `file`:line (the line of the
// source file), then the page and the screen row it is shown at; the warning says so when the line reaches the button bar. `article` is the text as stored
// (code-page lines ended by CR LF).
Warnings check_article_layout(std::span<const std::uint8_t> article, const std::string& file);

}  // namespace vx::tool
