#include "rules/titles.h"

#include "data/code_page.h"

namespace vx::rules {

std::string_view title_bytes(const data::MenuEntry& entry) {
    return {reinterpret_cast<const char*>(entry.title.data()), data::title_length};
}

std::string_view trimmed_title(const data::MenuEntry& entry) {
    std::string_view title = title_bytes(entry);
    while (!title.empty() && (title.back() == ' ' || title.back() == '\0')) title.remove_suffix(1);
    return title;
}

std::string glyphs_utf8(std::string_view code_page_text) {
    std::string out;
    out.reserve(code_page_text.size());
    for (const char byte : code_page_text) data::append_utf8(out, static_cast<std::uint8_t>(byte));
    return out;
}

std::string trimmed_title_glyphs(const data::MenuEntry& entry) { return glyphs_utf8(trimmed_title(entry)); }

}  // namespace vx::rules
