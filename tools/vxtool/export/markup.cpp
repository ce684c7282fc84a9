#include "export/markup.h"

namespace vx::tool::exporting {
namespace {

std::string page_mark(int page, int count, bool book) {
    const std::string label = "page " + std::to_string(page) + "/" + std::to_string(count);
    return std::string("<span class=\"page\" id=\"page-") + std::to_string(page) + "\"" +
           (book ? " epub:type=\"pagebreak\"" : "") + " role=\"doc-pagebreak\" aria-label=\"" + label + "\">" + label +
           "</span>";
}

std::string marks(const std::vector<int>& pages, int count, bool book) {
    std::string out;
    for (const int page : pages) out += page_mark(page, count, book);
    return out;
}

// Lines joined for reflowing: one line end between them, which HTML takes as a blank.
std::string reflowed(const std::vector<BlockLine>& lines, int count, bool book) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += '\n';
        out += marks(lines[i].pages, count, book);
        out += escaped(lines[i].text);
    }
    return out;
}

// A list item: the bullet kept as the text has it (a screen reader is told of the list instead), the
// continuation lines without the indent that lined them up under the item's text.
std::string list_item(const std::vector<BlockLine>& lines, int count, bool book) {
    const std::string& first = lines.front().text;
    const std::size_t bullet = first.starts_with("\u2022 ") ? 3 : 1;
    std::string out = marks(lines.front().pages, count, book) + "<span class=\"bullet\" aria-hidden=\"true\">" +
                      escaped(first.substr(0, bullet)) + "</span>" + escaped(first.substr(bullet));
    for (std::size_t i = 1; i < lines.size(); ++i) {
        out += '\n' + marks(lines[i].pages, count, book) + escaped(std::string_view(lines[i].text).substr(2));
    }
    return out;
}

}  // namespace

std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string article_text_markup(const Article& article, bool book) {
    const int count = article.text.page_count;
    std::string out = "<div class=\"text\">\n";
    bool in_list = false;
    for (const Block& block : article.text.blocks) {
        if (block.kind != BlockKind::list_item && in_list) {
            out += "</ul>\n";
            in_list = false;
        }
        switch (block.kind) {
            case BlockKind::heading: {
                const std::string tag = "h" + std::to_string(block.level);
                out += "<" + tag + ">" + reflowed(block.lines, count, book) + "</" + tag + ">\n";
                break;
            }
            case BlockKind::rule:
                out += "<p class=\"rule\" aria-hidden=\"true\">" + reflowed(block.lines, count, book) + "</p>\n";
                break;
            case BlockKind::prose:
                out += "<p>" + reflowed(block.lines, count, book) + "</p>\n";
                break;
            case BlockKind::list_item:
                if (!in_list) out += "<ul>\n";
                in_list = true;
                out += "<li>" + list_item(block.lines, count, book) + "</li>\n";
                break;
            case BlockKind::lines: {
                out += "<pre class=\"lines\" tabindex=\"0\">";
                for (const BlockLine& line : block.lines) out += marks(line.pages, count, book) + escaped(line.text) + '\n';
                out += "</pre>\n";
                break;
            }
        }
    }
    if (in_list) out += "</ul>\n";
    out += marks(article.text.trailing_pages, count, book);
    out += "</div>\n";
    return out;
}

std::string menu_page_markup(const MenuPage& page, std::size_t number, const RowLinks& links, int heading_level) {
    const std::string h = "h" + std::to_string(heading_level);
    const std::string sub = "h" + std::to_string(heading_level + 1);
    std::string out = "<section class=\"menu-page\" id=\"menu-" + std::to_string(number + 1) + "\" aria-labelledby=\"menu-" +
                      std::to_string(number + 1) + "-header\">\n";
    out += "<" + h + " class=\"header\" id=\"menu-" + std::to_string(number + 1) + "-header\">" + escaped(page.header) +
           "</" + h + ">\n<div class=\"columns\">\n";
    for (const auto* column : {&page.left, &page.right}) {
        out += "<div class=\"column\">\n";
        bool in_list = false;
        const auto close_list = [&] {
            if (in_list) out += "</ul>\n";
            in_list = false;
        };
        for (const MenuRow& row : *column) {
            switch (row.kind) {
                case RowKind::heading:
                    close_list();
                    out += "<" + sub + ">" + escaped(row.title) + "</" + sub + ">\n";
                    break;
                case RowKind::underline: break;  // the heading's underline is its style
                case RowKind::blank: close_list(); break;
                default: {
                    if (!in_list) out += "<ul>\n";
                    in_list = true;
                    const RowLink link = row.kind == RowKind::text ? RowLink{} : links(row);
                    const std::string language = link.language.empty() ? "" : " lang=\"" + link.language + "\"";
                    if (link.href.empty()) {
                        out += "<li" + language + ">" + escaped(row.title) + "</li>\n";
                    } else {
                        out += "<li><a href=\"" + escaped(link.href) + "\"" + language + ">" + escaped(row.title) + "</a></li>\n";
                    }
                }
            }
        }
        close_list();
        out += "</div>\n";
    }
    out += "</div>\n</section>\n";
    return out;
}

std::string kept_lines_markup(const std::vector<std::string>& lines) {
    std::string out = "<pre class=\"lines\" tabindex=\"0\">";
    for (const std::string& line : lines) out += escaped(line) + '\n';
    return out + "</pre>\n";
}

}  // namespace vx::tool::exporting
