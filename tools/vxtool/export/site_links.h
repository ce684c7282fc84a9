// Where the site's and the book's files are, by what they hold: one place for the names the pages
// link to.
#pragma once

#include <string>
#include <vector>

#include "export/issue_content.h"
#include "export/markup.h"

namespace vx::tool::exporting {

// "NNN.html": the article's entry number, as REVERORA.EXE --article N and save mode number it.
std::string article_file(const Article& article);
// A file or folder name as one segment of a URL: every byte but letters, digits and . - _ ~ as %XX.
std::string url_escaped(const std::string& name);
// "files/NAME" with NAME's bytes escaped for a URL.
std::string attachment_href(const Attachment& attachment, const std::string& root);
// A menu row's link on the site, from a page in `root` ("" or "../").
RowLink site_row_link(const IssueContent& content, const MenuRow& row, const std::string& root);
// The pictures in the gallery's order: the title picture, the menu's pictures, the intro picture.
std::vector<const Picture*> all_pictures(const IssueContent& content);

}  // namespace vx::tool::exporting
