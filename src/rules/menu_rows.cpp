#include "rules/menu_rows.h"

#include "rules/titles.h"

namespace vx::rules {

bool is_underline(const data::MenuEntry& entry) {
    if (opens_something(entry)) return false;
    const std::string_view title = trimmed_title(entry);
    return !title.empty() && title.find_first_not_of("=-\xCD\xC4") == std::string_view::npos;
}

std::string_view kind_name(std::uint8_t kind) {
    switch (kind) {
        case data::kind_article: return "article";
        case data::kind_picture: return "picture";
        case data::kind_attachment: return "attached program";
        default: return {};
    }
}

void write_page_digit(std::span<std::uint8_t> header, std::size_t page) {
    header[page_digit_index] = static_cast<std::uint8_t>('1' + page);
}

std::string menu_header(std::size_t page) {
    std::string header(menu_header_text);
    header[page_digit_index] = static_cast<char>('1' + page);
    return header;
}

}  // namespace vx::rules
