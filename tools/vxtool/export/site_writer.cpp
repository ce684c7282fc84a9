#include "export/site_writer.h"

#include "export/markup.h"
#include "export/site_links.h"
#include "export/style_sheet.h"
#include "host/atomic_file.h"
#include "tool_error.h"

namespace vx::tool::exporting {
namespace {

constexpr const char* magazine = "VORTAMELLIX #44";

struct Document {
    std::string language = "hu";
    std::string title;
    std::string root;  // "" or "../": the way back to the site's folder
    std::string body_class;
    std::string header;  // inside <header>
    std::string main;
    std::string footer;  // inside <footer>
};

std::string html_of(const Document& d) {
    return "<!DOCTYPE html>\n<html lang=\"" + d.language + "\">\n<head>\n<meta charset=\"utf-8\" />\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\" />\n<title>" + escaped(d.title) +
           "</title>\n<link rel=\"stylesheet\" href=\"" + d.root + "style.css\" />\n</head>\n<body" +
           (d.body_class.empty() ? "" : " class=\"" + d.body_class + "\"") + ">\n<header>\n" + d.header +
           "</header>\n<main>\n" + d.main + "</main>\n" + (d.footer.empty() ? "" : "<footer>\n" + d.footer + "</footer>\n") +
           "</body>\n</html>\n";
}

// The site's own words are English; on a Hungarian page they say so.
std::string own_words(const std::string& page_language) { return page_language == "en" ? "" : " lang=\"en\""; }

std::string link(const std::string& href, const std::string& text, const std::string& extra = "") {
    return "<a href=\"" + escaped(href) + "\"" + extra + ">" + text + "</a>";
}

class SiteFiles {
public:
    explicit SiteFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}
    void write(const std::string& relative, std::span<const std::uint8_t> bytes) const {
        const std::filesystem::path path = folder_ / relative;
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        if (error) throw ToolError(place(path.parent_path().string()) + "cannot create: " + error.message());
        platform::write_file_atomically(path, bytes);
    }
    void write(const std::string& relative, const std::string& text) const {
        write(relative, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    }

private:
    std::filesystem::path folder_;
};

std::string bar(const std::string& language, const std::string& root, const std::string& extra = "") {
    return "<nav aria-label=\"Site\"" + own_words(language) + ">" + link(root + "index.html", magazine) +
           link(root + "index.html#menu-1", "Menu") + link(root + "pictures/index.html", "Pictures") +
           link(root + "index.html#music", "Music") + link(root + "index.html#credits", "Credits") + extra + "</nav>\n";
}

std::string neighbours(const std::string& language, const std::string& label, const std::string& previous_href,
                       const std::string& previous_title, const std::string& next_href, const std::string& next_title) {
    std::string out = "<nav aria-label=\"" + label + "\"" + own_words(language) + ">";
    if (!previous_href.empty()) out += link(previous_href, "← Previous: " + escaped(previous_title), " rel=\"prev\"");
    if (!next_href.empty()) out += link(next_href, "Next: " + escaped(next_title) + " →", " rel=\"next\"");
    return out + "</nav>\n";
}

std::string picture_figure(const Picture& picture, const std::string& src) {
    return "<figure>\n<img src=\"" + escaped(src) + "\" alt=\"" + escaped(picture.title) + "\" width=\"" +
           std::to_string(picture.width) + "\" height=\"" + std::to_string(picture.height) + "\" />\n</figure>\n";
}

std::string index_main(const IssueContent& content, const std::string& book_href) {
    std::string main;
    if (content.title_picture) main += picture_figure(*content.title_picture, "pictures/title.png");
    main += "<h1>" + std::string(magazine) + "</h1>\n";
    if (!book_href.empty()) main += "<p lang=\"en\">" + link(book_href, "The issue as an EPUB book", " download=\"\"") + "</p>\n";
    for (std::size_t page = 0; page < content.pages.size(); ++page) {
        main += menu_page_markup(content.pages[page], page, [&](const MenuRow& row) { return site_row_link(content, row, ""); }, 2);
    }
    main += "<section id=\"music\" class=\"music\" aria-labelledby=\"music-heading\">\n<h2 id=\"music-heading\" lang=\"en\">Music</h2>\n" +
            kept_lines_markup(content.music_lines);
    for (const Module& module : content.modules) {
        main += "<h3>" + escaped(module.file_name) + " <span lang=\"en\">(" + module.label + ")</span></h3>\n";
        if (!module.ogg.empty()) {
            main += "<audio controls=\"controls\" preload=\"none\" src=\"music/" + module.id + ".ogg\">" +
                    link("music/" + module.id + ".ogg", "Ogg Vorbis") + "</audio>\n";
        }
        main += "<p lang=\"en\">" + link("music/" + module.id + ".mod", "The module, " + escaped(module.file_name),
                                       " download=\"" + escaped(module.file_name) + "\"") +
                (module.ogg.empty() ? "" : ", " + link("music/" + module.id + ".ogg", "its rendering as Ogg Vorbis")) + "</p>\n";
    }
    main += "</section>\n";
    if (!content.attachments.empty()) {
        main += "<section id=\"attachment\" aria-labelledby=\"attachment-heading\">\n<h2 id=\"attachment-heading\" lang=\"en\">"
                "The attached program</h2>\n<ul>\n";
        for (const Attachment& attachment : content.attachments) {
            main += "<li>" + link(attachment_href(attachment, ""), escaped(attachment.title), " download=\"" + escaped(attachment.file_name) + "\"") +
                    " <span lang=\"en\">(" + escaped(attachment.file_name) + ", " + std::to_string(attachment.bytes.size()) +
                    " bytes, a DOS program)</span></li>\n";
        }
        main += "</ul>\n</section>\n";
    }
    main += "<section id=\"credits\" aria-labelledby=\"credits-heading\">\n<h2 id=\"credits-heading\" lang=\"en\">Credits</h2>\n" +
            kept_lines_markup(content.credits) + "</section>\n";
    return main;
}

void write_articles(const IssueContent& content, const SiteFiles& files) {
    for (std::size_t i = 0; i < content.articles.size(); ++i) {
        const Article& article = content.articles[i];
        Document d;
        d.language = article.language;
        d.title = article.title + " – " + magazine;
        d.root = "../";
        const std::size_t page = article.record / 36 + 1;
        d.header = bar(d.language, d.root);
        const Article* previous = i > 0 ? &content.articles[i - 1] : nullptr;
        const Article* next = i + 1 < content.articles.size() ? &content.articles[i + 1] : nullptr;
        const std::string around = neighbours(d.language, "Articles", previous ? article_file(*previous) : "",
                                              previous ? previous->title : "", next ? article_file(*next) : "",
                                              next ? next->title : "");
        const int pages = article.text.page_count;
        d.main = "<article>\n" + (article.opens_with_title ? "" : "<h1>" + escaped(article.title) + "</h1>\n") +
                 article_text_markup(article, false) + "<p class=\"about\"" + own_words(d.language) + ">" +
                 std::to_string(pages) + (pages == 1 ? " page" : " pages") + " in the reader; " +
                 link("../index.html#menu-" + std::to_string(page), "menu page " + std::to_string(page)) + "</p>\n</article>\n";
        d.footer = around;
        files.write("articles/" + article_file(article), html_of(d));
    }
}

void write_pictures(const IssueContent& content, const SiteFiles& files) {
    const std::vector<const Picture*> all = all_pictures(content);
    std::string gallery = "<h1>Pictures</h1>\n<div class=\"gallery\">\n";
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Picture& picture = *all[i];
        files.write("pictures/" + picture.id + ".png", picture.png);
        Document d;
        d.title = picture.title + " – " + magazine;
        d.root = "../";
        d.header = bar(d.language, d.root);
        d.main = "<h1>" + escaped(picture.title) + "</h1>\n" + picture_figure(picture, picture.id + ".png") + "<p lang=\"en\">" +
                 std::to_string(picture.width) + " × " + std::to_string(picture.height) + " pixels, " +
                 link(picture.id + ".png", "the PNG file") + "; " + link("index.html", "all pictures") + "</p>\n";
        const Picture* previous = i > 0 ? all[i - 1] : nullptr;
        const Picture* next = i + 1 < all.size() ? all[i + 1] : nullptr;
        d.footer = neighbours(d.language, "Pictures", previous ? previous->id + ".html" : "", previous ? previous->title : "",
                              next ? next->id + ".html" : "", next ? next->title : "");
        files.write("pictures/" + picture.id + ".html", html_of(d));
        gallery += "<figure>\n<a href=\"" + picture.id + ".html\"><img src=\"" + picture.id + ".png\" alt=\"" + escaped(picture.title) +
                   "\" width=\"" + std::to_string(picture.width) + "\" height=\"" + std::to_string(picture.height) +
                   "\" /></a>\n<figcaption>" + escaped(picture.title) + "</figcaption>\n</figure>\n";
    }
    gallery += "</div>\n";
    Document d;
    d.title = std::string("Pictures – ") + magazine;
    d.root = "../";
    d.body_class = "wide";
    d.header = bar(d.language, d.root);
    d.main = gallery;
    files.write("pictures/index.html", html_of(d));
}

}  // namespace

void write_site(const IssueContent& content, const std::filesystem::path& folder, const std::string& book_href) {
    const SiteFiles files(folder);
    files.write("style.css", style_sheet(false));
    Document index;
    index.title = magazine;
    index.body_class = "wide";
    index.header = bar(index.language, "");
    index.main = index_main(content, book_href);
    files.write("index.html", html_of(index));
    write_articles(content, files);
    write_pictures(content, files);
    for (const Module& module : content.modules) {
        files.write("music/" + module.id + ".mod", module.mod);
        if (!module.ogg.empty()) files.write("music/" + module.id + ".ogg", module.ogg);
    }
    for (const Attachment& attachment : content.attachments) files.write("files/" + attachment.file_name, attachment.bytes);
}

}  // namespace vx::tool::exporting
