#include "article_layout.h"

#include <algorithm>

#include "tool_error.h"

namespace vx::tool {

Warnings check_article_layout(std::span<const std::uint8_t> article, const std::string& file) {
    Warnings warnings;
    std::size_t line_index = 0;
    auto line_start = article.begin();
    while (line_start != article.end()) {
        const auto line_end = std::find(line_start, article.end(), std::uint8_t{'\r'});
        if (line_end == article.end()) break;  // the end mark: nothing of it is drawn
        const auto characters = static_cast<std::size_t>(line_end - line_start);
        const std::size_t row = article_first_row + line_index % article_lines_per_page;
        const std::size_t last_row = row + (article_first_column + characters - 1) / screen_columns;
        if (characters > screen_columns - article_first_column) {
            // Named by the line of the source file first (where the user mends it), then where the
            // reader shows it.
            std::string warning = place(file, line_index + 1) + "line " + std::to_string(line_index + 1) + " is " +
                                  std::to_string(characters) + " characters long; shown on page " +
                                  std::to_string(line_index / article_lines_per_page + 1) + " at screen row " +
                                  std::to_string(row) + ", from column 4 it runs past the screen's 80 columns ";
            if (last_row >= button_bar_first_row) {
                warning += "down to screen row " + std::to_string(last_row) + ", over the button bar";
            } else {
                warning += "and the rest is drawn over the next row";
            }
            warnings.push_back(warning + " (76 characters fit)");
        }
        ++line_index;
        line_start = line_end + (line_end + 1 != article.end() && line_end[1] == '\n' ? 2 : 1);
    }
    return warnings;
}

}  // namespace vx::tool
