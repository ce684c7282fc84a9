#include "character_reader/search.h"

#include <array>
#include <string_view>

#include "data/code_page.h"
#include "rules/menu_rows.h"
#include "rules/titles.h"

namespace vx::character_reader {

namespace {

// The letter without its accent, in lower case, for the accented Latin letters; 0 for every other
// character. A search finds "Fülemüle" when "fulemule" is typed, as people type on a keyboard without
// Hungarian keys.
constexpr char base_letter(char32_t c) {
    constexpr std::array<std::pair<std::u32string_view, char>, 8> letters{{
        {U"àáâãäåÀÁÂÃÄÅ", 'a'},
        {U"çÇ", 'c'},
        {U"èéêëÈÉÊË", 'e'},
        {U"ìíîïÌÍÎÏ", 'i'},
        {U"ñÑ", 'n'},
        {U"òóôõöőÒÓÔÕÖŐ", 'o'},
        {U"ùúûüűÙÚÛÜŰ", 'u'},
        {U"ÿŸ", 'y'},
    }};
    for (const auto& [accented, base] : letters) {
        if (accented.find(c) != std::u32string_view::npos) return base;
    }
    return 0;
}

// Each byte of the code page as it is compared: ASCII letters in lower case, accented letters as
// their base letter, the other capitals the font has as their small letters.
constexpr std::array<std::uint8_t, 256> make_lower_case() {
    std::array<std::uint8_t, 256> lower{};
    for (std::size_t i = 0; i < lower.size(); ++i) lower[i] = static_cast<std::uint8_t>(i);
    for (std::size_t c = 'A'; c <= 'Z'; ++c) lower[c] = static_cast<std::uint8_t>(c - 'A' + 'a');
    constexpr std::array<std::array<std::uint8_t, 2>, 9> pairs{{
        {0x80, 0x87},  // Ç ç
        {0x9A, 0x81},  // Ü ü
        {0x90, 0x82},  // É é
        {0x8E, 0x84},  // Ä ä
        {0x8F, 0xA0},  // Á á
        {0x92, 0x91},  // Æ æ
        {0x99, 0x94},  // Ö ö
        {0xA5, 0xA4},  // Ñ ñ
        {0xE2, 0xE2},  // Γ has no small letter here
    }};
    for (const auto& [upper, small] : pairs) lower[upper] = small;
    for (std::size_t i = 0x80; i < lower.size(); ++i) {
        if (const char base = base_letter(data::code_page[i]); base != 0) lower[i] = static_cast<std::uint8_t>(base);
    }
    return lower;
}
constexpr std::array<std::uint8_t, 256> lower_case = make_lower_case();

std::string folded(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(lower_case[static_cast<std::uint8_t>(c)]);
    return out;
}

// Decodes one UTF-8 character at `at`; none for a malformed sequence.
std::optional<char32_t> next_character(const std::string& text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    char32_t c = lead;
    if (lead >= 0xF0) { length = 4; c = lead & 0x07u; }
    else if (lead >= 0xE0) { length = 3; c = lead & 0x0Fu; }
    else if (lead >= 0xC0) { length = 2; c = lead & 0x1Fu; }
    else if (lead >= 0x80) return std::nullopt;
    if (at + length > text.size()) return std::nullopt;
    for (std::size_t k = 1; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(text[at + k]);
        if ((byte & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (byte & 0x3Fu);
    }
    at += length;
    return c;
}

void add_hits(std::vector<SearchHit>& hits, const std::string& key, std::string_view text, SearchHit where) {
    const std::string haystack = folded(text);
    for (std::size_t at = haystack.find(key); at != std::string::npos; at = haystack.find(key, at + 1)) {
        where.column = at;
        hits.push_back(where);
    }
}

}  // namespace

std::optional<std::string> search_key(const std::string& utf8_word) {
    std::string key;
    for (std::size_t at = 0; at < utf8_word.size();) {
        const std::optional<char32_t> c = next_character(utf8_word, at);
        if (!c) return std::nullopt;
        std::optional<std::uint8_t> byte = data::byte_of(*c);
        // Accented letters the font lacks (the capitals Í Ó Ő Ú Ű among them) are found as their base
        // letter, as every accented letter is.
        if (const char base = base_letter(*c); !byte && base != 0) byte = static_cast<std::uint8_t>(base);
        if (!byte || *byte == '\r' || *byte == '\n') return std::nullopt;
        key += static_cast<char>(*byte);
    }
    if (key.empty()) return std::nullopt;
    return folded(key);
}

std::vector<SearchHit> find_all(const std::string& key, const data::IssueTables& tables, const PagesOf& pages_of) {
    std::vector<SearchHit> hits;
    for (std::size_t entry = 0; entry < tables.menu_table.size(); ++entry) {
        const data::MenuEntry& row = tables.menu_table[entry];
        // Headings and underlines are not places to go to.
        if (rules::opens_something(row)) add_hits(hits, key, rules::title_bytes(row), {entry, {}, 0, 0});
        if (row.kind != data::kind_article) continue;
        const std::vector<ArticlePage>& pages = pages_of(entry);
        for (std::size_t page = 0; page < pages.size(); ++page) {
            for (std::size_t line = 0; line < pages[page].size(); ++line) {
                add_hits(hits, key, pages[page][line], {entry, page, line, 0});
            }
        }
    }
    return hits;
}

}  // namespace vx::character_reader
