#include "export/epub_writer.h"

#include "export/markup.h"
#include "export/style_sheet.h"
#include "export/zip_writer.h"
#include "rules/save_names.h"

namespace vx::tool::exporting {
namespace {

constexpr const char* magazine = "VORTAMELLIX #44";

std::string article_name(const Article& article) { return "article-" + rules::entry_digits(article.record) + ".xhtml"; }
std::string picture_name(const Picture& picture) { return "picture-" + picture.id + ".xhtml"; }
std::string image_name(const Picture& picture) { return "images/" + picture.id + ".png"; }

std::string xhtml(const std::string& language, const std::string& title, const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html>\n"
           "<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:epub=\"http://www.idpf.org/2007/ops\" lang=\"" + language +
           "\" xml:lang=\"" + language + "\">\n<head>\n<meta charset=\"utf-8\" />\n<title>" + escaped(title) +
           "</title>\n<link rel=\"stylesheet\" type=\"text/css\" href=\"style.css\" />\n</head>\n<body>\n" + body +
           "</body>\n</html>\n";
}

RowLink book_row_link(const IssueContent& content, const MenuRow& row) {
    if (!row.item) return {};
    if (row.kind == RowKind::article) {
        const Article& article = content.articles[*row.item];
        return {article_name(article), article.language == "hu" ? "" : article.language};
    }
    if (row.kind == RowKind::picture) return {picture_name(content.pictures[*row.item]), ""};
    return {};  // the attached program is not in the book
}

std::vector<const Picture*> book_pictures(const IssueContent& content) {
    std::vector<const Picture*> all;
    if (content.title_picture) all.push_back(&*content.title_picture);
    for (const Picture& picture : content.pictures) all.push_back(&picture);
    if (content.intro_picture) all.push_back(&*content.intro_picture);
    return all;
}

std::string menu_name(std::size_t page) { return "menu-" + std::to_string(page + 1) + ".xhtml"; }

// One menu page; the first also shows the magazine's name.
std::string menu_document(const IssueContent& content, std::size_t page) {
    const std::string body = (page == 0 ? "<h1>" + std::string(magazine) + "</h1>\n" : std::string()) +
                             menu_page_markup(content.pages[page], page, [&](const MenuRow& row) { return book_row_link(content, row); },
                                              page == 0 ? 2 : 1);
    return xhtml("hu", content.pages[page].header, body);
}

// What the rows of a menu page open, in reading order: the book's chapters after that page.
std::vector<const MenuRow*> opened_rows(const MenuPage& page) {
    std::vector<const MenuRow*> rows;
    for (const auto* column : {&page.left, &page.right}) {
        for (const MenuRow& row : *column) {
            if (row.item && (row.kind == RowKind::article || row.kind == RowKind::picture)) rows.push_back(&row);
        }
    }
    return rows;
}

// The navigation: every menu page, its headings, and under them what their rows open.
std::string navigation_document(const IssueContent& content) {
    std::string toc = "<nav epub:type=\"toc\" id=\"toc\">\n<h1 lang=\"en\">Contents</h1>\n<ol>\n";
    if (content.title_picture) {
        toc += "<li><a href=\"" + picture_name(*content.title_picture) + "\" lang=\"en\">The title picture</a></li>\n";
    }
    for (std::size_t page = 0; page < content.pages.size(); ++page) {
        toc += "<li><a href=\"" + menu_name(page) + "\">" + escaped(content.pages[page].header) + "</a>\n";
        std::string sections;
        std::string entries;
        std::string heading;
        const auto close_section = [&] {
            if (!entries.empty()) {
                sections += heading.empty() ? entries : "<li><span>" + escaped(heading) + "</span>\n<ol>\n" + entries + "</ol></li>\n";
            }
            entries.clear();
        };
        for (const auto* column : {&content.pages[page].left, &content.pages[page].right}) {
            for (const MenuRow& row : *column) {
                if (row.kind == RowKind::heading) {
                    close_section();
                    heading = row.title;
                }
                const RowLink link = book_row_link(content, row);
                if (!link.href.empty()) {
                    entries += "<li><a href=\"" + link.href + "\"" + (link.language.empty() ? "" : " lang=\"" + link.language + "\"") +
                               ">" + escaped(row.title) + "</a></li>\n";
                }
            }
        }
        close_section();
        if (!sections.empty()) toc += "<ol>\n" + sections + "</ol>\n";
        toc += "</li>\n";
    }
    toc += "<li><a href=\"gallery.xhtml\" lang=\"en\">Pictures</a></li>\n<li><a href=\"credits.xhtml\" lang=\"en\">Credits</a></li>\n"
           "</ol>\n</nav>\n";
    toc += "<nav epub:type=\"landmarks\" id=\"landmarks\" hidden=\"hidden\">\n<ol>\n"
           "<li><a epub:type=\"toc\" href=\"menu-1.xhtml\">Menu</a></li>\n"
           "<li><a epub:type=\"bodymatter\" href=\"" + (content.articles.empty() ? std::string("menu-1.xhtml") : article_name(content.articles.front())) +
           "\">Articles</a></li>\n</ol>\n</nav>\n";
    return xhtml("hu", magazine, toc);
}

std::string article_document(const Article& article) {
    return xhtml(article.language, article.title,
                 "<section epub:type=\"chapter\" role=\"doc-chapter\" aria-label=\"" + escaped(article.title) + "\">\n" +
                     (article.opens_with_title ? "" : "<h1>" + escaped(article.title) + "</h1>\n") +
                     article_text_markup(article, true) + "</section>\n");
}

std::string picture_document(const Picture& picture) {
    return xhtml("hu", picture.title,
                 "<h1>" + escaped(picture.title) + "</h1>\n<figure>\n<img src=\"" + image_name(picture) + "\" alt=\"" +
                     escaped(picture.title) + "\" />\n</figure>\n");
}

std::string gallery_document(const IssueContent& content) {
    std::string body = "<h1 lang=\"en\">Pictures</h1>\n<ul>\n";
    for (const Picture* picture : book_pictures(content)) {
        body += "<li><a href=\"" + picture_name(*picture) + "\">" + escaped(picture->title) + "</a></li>\n";
    }
    return xhtml("hu", "Pictures", body + "</ul>\n");
}

std::string credits_document(const IssueContent& content) {
    return xhtml("hu", "Credits",
                 "<section epub:type=\"credits\" aria-labelledby=\"credits\">\n<h1 id=\"credits\" lang=\"en\">Credits</h1>\n" +
                     kept_lines_markup(content.credits) + "</section>\n<section aria-labelledby=\"music\">\n"
                     "<h2 id=\"music\" lang=\"en\">The music menu</h2>\n" + kept_lines_markup(content.music_lines) + "</section>\n");
}

struct Item {
    std::string id;
    std::string href;
    std::string type;
    std::string properties;
    bool in_spine = false;
};

std::string package_document(const std::vector<Item>& items, const std::string& identifier, const std::string& modified) {
    std::string opf = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"3.0\" unique-identifier=\"id\" xml:lang=\"hu\">\n"
                      "<metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n<dc:identifier id=\"id\">" + escaped(identifier) +
                      "</dc:identifier>\n<dc:title>" + magazine + "</dc:title>\n<dc:language>hu</dc:language>\n"
                      "<dc:language>en</dc:language>\n<dc:publisher>VORTAMELLIX</dc:publisher>\n"
                      "<meta property=\"dcterms:modified\">" + modified + "</meta>\n</metadata>\n<manifest>\n";
    for (const Item& item : items) {
        opf += "<item id=\"" + item.id + "\" href=\"" + item.href + "\" media-type=\"" + item.type + "\"" +
               (item.properties.empty() ? "" : " properties=\"" + item.properties + "\"") + " />\n";
    }
    opf += "</manifest>\n<spine>\n";
    for (const Item& item : items) {
        if (item.in_spine) opf += "<itemref idref=\"" + item.id + "\" />\n";
    }
    return opf + "</spine>\n</package>\n";
}

}  // namespace

std::vector<std::uint8_t> epub_bytes(const IssueContent& content, const std::string& identifier, const std::string& modified) {
    ZipWriter zip;
    zip.add("mimetype", std::string("application/epub+zip"), ZipWriter::Method::stored);
    zip.add("META-INF/container.xml",
            std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "<container version=\"1.0\" xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">\n"
                        "<rootfiles>\n<rootfile full-path=\"EPUB/package.opf\" media-type=\"application/oebps-package+xml\" />\n"
                        "</rootfiles>\n</container>\n"));
    std::vector<Item> items;
    const auto add = [&](Item item, const std::string& text) {
        zip.add("EPUB/" + item.href, text);
        items.push_back(std::move(item));
    };
    add({"nav", "nav.xhtml", "application/xhtml+xml", "nav", false}, navigation_document(content));
    add({"style", "style.css", "text/css", "", false}, style_sheet(true));
    const auto add_picture = [&](const Picture& picture) {
        add({"picture-" + picture.id, picture_name(picture), "application/xhtml+xml", "", true}, picture_document(picture));
        zip.add("EPUB/" + image_name(picture), picture.png, ZipWriter::Method::stored);  // PNG is deflated already
        items.push_back({"image-" + picture.id, image_name(picture), "image/png",
                         &picture == (content.title_picture ? &*content.title_picture : nullptr) ? "cover-image" : "", false});
    };
    // The spine in the contents' order: the title picture, then each menu page followed by what its
    // rows open, the gallery and the intro picture, the credits.
    if (content.title_picture) add_picture(*content.title_picture);
    for (std::size_t page = 0; page < content.pages.size(); ++page) {
        add({"menu-" + std::to_string(page + 1), menu_name(page), "application/xhtml+xml", "", true}, menu_document(content, page));
        for (const MenuRow* row : opened_rows(content.pages[page])) {
            if (row->kind == RowKind::article) {
                const Article& article = content.articles[*row->item];
                add({"article-" + rules::entry_digits(article.record), article_name(article), "application/xhtml+xml", "", true},
                    article_document(article));
            } else {
                add_picture(content.pictures[*row->item]);
            }
        }
    }
    add({"gallery", "gallery.xhtml", "application/xhtml+xml", "", true}, gallery_document(content));
    if (content.intro_picture) add_picture(*content.intro_picture);
    add({"credits", "credits.xhtml", "application/xhtml+xml", "", true}, credits_document(content));
    zip.add("EPUB/package.opf", package_document(items, identifier, modified));
    return zip.finish();
}

}  // namespace vx::tool::exporting
