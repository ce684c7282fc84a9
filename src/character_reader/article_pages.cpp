#include "character_reader/article_pages.h"

#include <cstdint>

#include "data/code_page.h"
#include "data/printable_text.h"
#include "rules/article_pages.h"

namespace vx::character_reader {

std::vector<ArticlePage> paginate_article(std::span<const std::uint8_t> text) {
    std::vector<ArticlePage> pages;
    for (const std::size_t start : rules::article_page_starts(text)) {
        ArticlePage& page = pages.emplace_back();
        for (const rules::LineExtent& line : rules::article_page_lines(text, start)) {
            page.emplace_back(reinterpret_cast<const char*>(text.data() + line.begin), line.end - line.begin);
        }
    }
    return pages;
}

std::string article_as_utf8(std::span<const std::uint8_t> stored) {
    std::string out;
    out.reserve(stored.size());
    for (const std::string& line : rules::stored_article_lines(stored)) {
        out += plain_text(line);
        out += '\n';
    }
    return out;
}

std::string plain_text(std::string_view code_page_text) {
    std::string out;
    out.reserve(code_page_text.size());
    for (const char ch : code_page_text) {
        const auto byte = static_cast<std::uint8_t>(ch);
        if (byte < 0x20) out += data::printable(std::string(1, ch));
        else data::append_utf8(out, byte);
    }
    return out;
}

}  // namespace vx::character_reader
