// The markup the web site and the book share: text escaped for HTML and XHTML alike, an article's
// text, a menu page, the credits and the music menu's lines. What is written is XHTML's subset of
// HTML (every element closed, attributes quoted, no named entity but XML's), so one fragment serves
// both.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "export/issue_content.h"

namespace vx::tool::exporting {

// & < > " ' written as references.
std::string escaped(std::string_view text);

// An article's blocks inside <div class="text">; the page breaks as "page k/N" marks with the ids
// "page-k". `book`: the marks also carry epub:type="pagebreak".
std::string article_text_markup(const Article& article, bool book);

// Where a menu row links to (empty: no link), and the language of what it opens (empty: the page's).
struct RowLink {
    std::string href;
    std::string language;
};
using RowLinks = std::function<RowLink(const MenuRow&)>;

// One menu page as a <section>: its header, then its columns in reading order, each heading with
// the rows under it as a list. `heading_level` is the header's (2 on the site's index).
std::string menu_page_markup(const MenuPage& page, std::size_t number, const RowLinks& links, int heading_level);

// Lines kept as they are, in a <pre> that may be scrolled by keyboard when it is wider than the screen.
std::string kept_lines_markup(const std::vector<std::string>& lines);

}  // namespace vx::tool::exporting
