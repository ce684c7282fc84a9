#include "rules/article_pages.h"

#include <algorithm>

namespace vx::rules {

namespace {

constexpr std::uint8_t carriage_return = 13;
constexpr std::uint8_t line_feed = 10;
constexpr std::uint8_t end_of_text = 0xFF;
constexpr std::uint8_t end_mark = 26;

}  // namespace

std::vector<std::size_t> article_page_starts(std::span<const std::uint8_t> text) {
    std::vector<std::size_t> starts{0};
    if (text.empty()) return starts;
    std::size_t carriage_returns = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == carriage_return) ++carriage_returns;
        if (text[at] == end_of_text) break;
        if (carriage_returns == lines_per_page) {
            // The page starts after the CR's LF.
            starts.push_back(std::min(at + 2, text.size() - 1));
            carriage_returns = 0;
        }
    }
    return starts;
}

std::vector<LineExtent> article_page_lines(std::span<const std::uint8_t> text, std::size_t start) {
    std::vector<LineExtent> lines;
    while (lines.size() < lines_per_page && start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && text[end] != carriage_return && text[end] != 0 && text[end] != end_of_text &&
               text[end] != end_mark) {
            ++end;
        }
        if (end == text.size() || text[end] == end_of_text || text[end] == end_mark) break;
        lines.push_back({start, end});
        start = end + 2;  // skips the LF
    }
    return lines;
}

std::vector<std::string> stored_article_lines(std::span<const std::uint8_t> stored) {
    if (!stored.empty() && stored.back() == end_mark) stored = stored.first(stored.size() - 1);
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] == carriage_return && i + 1 < stored.size() && stored[i + 1] == line_feed) {
            lines.emplace_back();
            ++i;
            continue;
        }
        lines.back() += static_cast<char>(stored[i]);
    }
    if (lines.back().empty()) lines.pop_back();  // the last line's end
    return lines;
}

}  // namespace vx::rules
