// Finding a word in the menu's titles and in the articles' text, as the reader shows them (the
// article's pages and lines). Letters match whatever their case and their accents ("fulemule" finds
// "Fülemüle"); the word is typed in UTF-8 and compared in the code page.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "character_reader/article_pages.h"
#include "data/issue_tables.h"

namespace vx::character_reader {

struct SearchHit {
    std::size_t entry = 0;  // the menu row, 0..215
    // In the article: its page and line, and the first character of the hit; none for a title hit.
    std::optional<std::size_t> page;
    std::size_t line = 0;
    std::size_t column = 0;
    friend bool operator==(const SearchHit&, const SearchHit&) = default;
};

// The word in the code page, letters folded to lower case; none when it is empty or holds a character
// the code page lacks (it can then occur nowhere).
std::optional<std::string> search_key(const std::string& utf8_word);

// Every place of `key` (from search_key) in the table's order: each row's title, then an Article
// row's text page by page, line by line. `pages_of` gives an Article row's pages.
using PagesOf = std::function<const std::vector<ArticlePage>&(std::size_t entry)>;
std::vector<SearchHit> find_all(const std::string& key, const data::IssueTables& tables, const PagesOf& pages_of);

}  // namespace vx::character_reader
