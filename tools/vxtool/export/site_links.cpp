#include "export/site_links.h"

#include "rules/save_names.h"

namespace vx::tool::exporting {

std::string article_file(const Article& article) {
    return rules::entry_digits(article.record) + ".html";
}

std::string url_escaped(const std::string& name) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string href;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                           c == '.' || c == '-' || c == '_' || c == '~';
        if (plain) href += c;
        else href += std::string{'%', hex[byte >> 4], hex[byte & 15]};
    }
    return href;
}

std::string attachment_href(const Attachment& attachment, const std::string& root) {
    return root + "files/" + url_escaped(attachment.file_name);
}

RowLink site_row_link(const IssueContent& content, const MenuRow& row, const std::string& root) {
    if (!row.item) return {};
    switch (row.kind) {
        case RowKind::article: {
            const Article& article = content.articles[*row.item];
            return {root + "articles/" + article_file(article), article.language == "hu" ? "" : article.language};
        }
        case RowKind::picture: return {root + "pictures/" + content.pictures[*row.item].id + ".html", ""};
        case RowKind::attachment: return {root + "index.html#attachment", ""};
        default: return {};
    }
}

std::vector<const Picture*> all_pictures(const IssueContent& content) {
    std::vector<const Picture*> all;
    if (content.title_picture) all.push_back(&*content.title_picture);
    for (const Picture& picture : content.pictures) all.push_back(&picture);
    if (content.intro_picture) all.push_back(&*content.intro_picture);
    return all;
}

}  // namespace vx::tool::exporting
