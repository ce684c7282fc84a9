/*
 * Splits an article into pages of at most 20 lines, and separately turns its stored bytes into
 * UTF-8. Paging takes two passes: page_starts finds the offsets by counting CRs, then page_from
 * collects the lines from each offset. The UTF-8 path does not use the pages, so it also keeps
 * text that paging leaves out.
 */
#include "character_reader/article_pages.h"

#include <algorithm>

#include "data/code_page.h"

namespace vx::character_reader {

namespace {

constexpr int lines_per_page = 20;
constexpr std::uint8_t carriage_return = 13;
constexpr std::uint8_t end_of_buffer = 0xFF;
constexpr std::uint8_t end_mark = 26;

// Where each page begins: after the LF of every 20th CR, up to the 0xFF.
std::vector<std::size_t> page_starts(std::span<const std::uint8_t> text) {
    std::vector<std::size_t> starts{0};
    int carriage_returns = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == carriage_return) ++carriage_returns;
        if (text[at] == end_of_buffer) break;
        if (carriage_returns == lines_per_page) {
            // Skips the CR and its LF, held to the text's size when the LF is missing. The page is
            // added even if nothing follows, so an article of exactly 20 lines gets an empty
            // second page.
            starts.push_back(std::min(at + 2, text.size()));
            carriage_returns = 0;
        }
    }
    return starts;
}

ArticlePage page_from(std::span<const std::uint8_t> text, std::size_t start) {
    ArticlePage page;
    while (static_cast<int>(page.size()) < lines_per_page && start < text.size()) {
        std::size_t end = start;
        // A 0 ends a line here just as a CR does, although page_starts counts only CRs.
        while (end < text.size() && text[end] != carriage_return && text[end] != 0 && text[end] != end_of_buffer &&
               text[end] != end_mark) {
            ++end;
        }
        // What follows the last line end, up to the end of the text, is not shown.
        if (end == text.size() || text[end] == end_of_buffer || text[end] == end_mark) break;
        page.emplace_back(reinterpret_cast<const char*>(text.data() + start), end - start);
        // May step past the end of the text; the outer loop's test catches that before the next
        // read.
        start = end + 2;  // skips the LF
    }
    return page;
}

}  // namespace

std::vector<ArticlePage> paginate_article(std::span<const std::uint8_t> text) {
    std::vector<ArticlePage> pages;
    for (const std::size_t start : page_starts(text)) pages.push_back(page_from(text, start));
    return pages;
}

std::string article_as_utf8(std::span<const std::uint8_t> stored) {
    if (!stored.empty() && stored.back() == end_mark) stored = stored.first(stored.size() - 1);
    std::string out;
    out.reserve(stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        // Drops only the CR of a CR LF pair, the LF following on the next turn; a lone CR is
        // converted like any other byte.
        if (stored[i] == carriage_return && i + 1 < stored.size() && stored[i + 1] == '\n') continue;
        const char byte = static_cast<char>(stored[i]);
        out += data::to_utf8(std::string_view(&byte, 1));
    }
    return out;
}

}  // namespace vx::character_reader
