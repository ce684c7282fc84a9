#include "rules/menu_rows.h"
#include "rules/titles.h"
#include "character_reader/search.h"

#include <array>

#include "data/code_page.h"

namespace vx::character_reader {

namespace {

// Lower case of every byte of the code page: ASCII and the accented capitals the font has.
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
        // Capitals the font lacks (Í Ó Ő Ú Ű) are found as their small letters.
        if (!byte && *c < 0x250) {
            constexpr std::u32string_view capitals = U"ÍÓŐÚŰ", smalls = U"íóőúű";
            const std::size_t i = capitals.find(*c);
            if (i != std::u32string_view::npos) byte = data::byte_of(smalls[i]);
        }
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
