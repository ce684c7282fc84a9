#include "export/issue_content.h"

#include <future>
#include <map>

#include "data/code_page.h"
#include "data/printable_text.h"
#include "export/language.h"
#include "export/png_bytes.h"
#include "export/shown_picture.h"
#include "export/vorbis_rendering.h"
#include "issue_catalog.h"
#include "rules/article_pages.h"
#include "rules/attachment.h"
#include "rules/menu_rows.h"
#include "rules/save_names.h"
#include "rules/titles.h"
#include "tool_error.h"

namespace vx::tool::exporting {
namespace {

std::string trimmed_utf8(std::string_view code_page_text) {
    while (!code_page_text.empty() && (code_page_text.back() == ' ' || code_page_text.back() == 0)) {
        code_page_text.remove_suffix(1);
    }
    return data::to_utf8(code_page_text);
}

std::vector<std::string> box_lines(const auto& box) {
    std::vector<std::string> lines;
    for (const data::BoxLine& line : box) {
        const std::string_view text(reinterpret_cast<const char*>(line.data()), line.size() - 1);
        lines.push_back(trimmed_utf8(text.substr(0, text.find('\0'))));
    }
    return lines;
}

// How the menu shows an inert row: a heading (a blank, then the name), its underline, a blank row, or
// any other text.
RowKind inert_kind(const data::MenuEntry& entry, const std::string& title) {
    if (title.empty()) return RowKind::blank;
    if (rules::is_underline(entry)) return RowKind::underline;
    if (entry.title[0] == ' ') return RowKind::heading;
    return RowKind::text;
}

RowKind opening_kind(std::uint8_t kind) {
    if (kind == data::kind_article) return RowKind::article;
    if (kind == data::kind_picture) return RowKind::picture;
    return RowKind::attachment;
}

// The article in the reader's pages and lines, each byte as the glyph the reader draws for it.
Article article_of(const CatalogEntry& entry, std::size_t record, const std::string& title) {
    std::vector<std::uint8_t> buffer = entry.bytes;
    buffer.push_back(0xFF);  // as the reader's buffer holds it
    std::vector<std::vector<std::string>> pages;
    std::string all = title;
    for (const std::size_t start : rules::article_page_starts(buffer)) {
        auto& lines = pages.emplace_back();
        for (const rules::LineExtent& line : rules::article_page_lines(buffer, start)) {
            lines.push_back(rules::glyphs_utf8({reinterpret_cast<const char*>(buffer.data() + line.begin), line.end - line.begin}));
            all += '\n' + lines.back();
        }
    }
    Article article{record, title, language_of(all), article_blocks(pages)};
    if (!article.text.blocks.empty()) {
        Block& first = article.text.blocks.front();
        if (first.kind == BlockKind::heading && first.lines.front().text == title) {
            first.level = 1;
            article.opens_with_title = true;
        }
    }
    return article;
}

Picture picture_of(const ShownPicture& shown, std::string id, std::string title, const std::string& blob) {
    return {std::move(id), std::move(title), shown.width, shown.height, png_bytes(shown, blob)};
}

std::string blob_name(const std::string& issue, const CatalogEntry& entry) {
    return issue + ": " + entry.description() + " (blob at archive offset " + std::to_string(entry.extent.offset) + ")";
}

struct ModuleKind {
    const char* kind;
    const char* id;
    const char* label;
};
constexpr ModuleKind module_kinds[] = {
    {"intro-module", "intro", "the intro's music"},
    {"module-1", "module-1", "music 1"},
    {"module-2", "module-2", "music 2"},
};

}  // namespace

IssueContent gather_content(std::span<const std::uint8_t> file, const std::string& name, const ContentOptions& options) {
    const Catalog catalog = catalog_issue(file, name);
    if (!catalog.layout.tables) {
        throw ToolError(place(name) + "no data block with the menu's tables: nothing tells what the blobs are "
                        "(vxtool extract takes such a file apart)");
    }
    const data::IssueTables& tables = *catalog.layout.tables;
    IssueContent content;
    content.name = name;
    content.credits = box_lines(tables.credits_box);
    content.music_lines = box_lines(tables.music_menu_box);

    std::map<std::size_t, const CatalogEntry*> by_record;
    const auto problem = [&](const CatalogEntry& entry, const std::string& why) {
        content.problems.push_back(data::printable(name) + ": " + entry.description() + " " + why);
    };
    const auto usable = [&](const CatalogEntry& entry) {
        if (entry.damage.empty()) return true;
        problem(entry, "is damaged and was left out (blob at archive offset " + std::to_string(entry.extent.offset) +
                           " " + entry.damage + ")");
        return false;
    };

    for (const CatalogEntry& entry : catalog.entries) {
        if (entry.menu_record) {
            by_record[*entry.menu_record] = &entry;
            continue;
        }
        if (!usable(entry)) continue;
        try {
            if (entry.kind == "title-picture") {
                content.title_picture = picture_of(picture_as_shown(entry.bytes, blob_name(name, entry)), "title",
                                                   "VORTAMELLIX #44, the title picture", blob_name(name, entry));
            } else if (entry.kind == "intro-picture") {
                content.intro_picture = picture_of(intro_picture_as_shown(entry.bytes, blob_name(name, entry)), "intro",
                                                   "VORTAMELLIX #44, the intro picture", blob_name(name, entry));
            }
        } catch (const ToolError& error) {
            content.problems.push_back(data::printable(error.what()) + "; left out");
        }
        for (const ModuleKind& kind : module_kinds) {
            if (entry.kind == kind.kind) content.modules.push_back({kind.id, entry.title, kind.label, entry.bytes, {}});
        }
    }

    for (std::size_t page = 0; page < data::menu_pages; ++page) {
        MenuPage& menu = content.pages.emplace_back();
        menu.header = rules::menu_header(page);
        for (std::size_t row = 0; row < data::rows_per_page; ++row) {
            const std::size_t record = rules::entry_number(page, row);
            const data::MenuEntry& entry = tables.menu_table[record];
            MenuRow shown{RowKind::blank, rules::trimmed_title_glyphs(entry), record, std::nullopt};
            if (!rules::opens_something(entry)) {
                shown.kind = inert_kind(entry, shown.title);
                if (shown.kind == RowKind::heading) shown.title.erase(0, shown.title.find_first_not_of(' '));
            } else if (const auto found = by_record.find(record); found != by_record.end() && usable(*found->second)) {
                const CatalogEntry& blob = *found->second;
                shown.kind = opening_kind(entry.kind);
                try {
                    if (shown.kind == RowKind::article) {
                        shown.item = content.articles.size();
                        content.articles.push_back(article_of(blob, record, shown.title));
                    } else if (shown.kind == RowKind::picture) {
                        const ShownPicture picture = picture_as_shown(blob.bytes, blob_name(name, blob));
                        content.pictures.push_back(picture_of(picture, rules::entry_digits(record), shown.title, blob_name(name, blob)));
                        shown.item = content.pictures.size() - 1;
                    } else if (const auto refusal = rules::attachment_refusal(entry)) {
                        // The reader neither writes nor runs it; nor is it offered here.
                        content.problems.push_back(data::printable(name) + ": " + data::printable(*refusal) + "; left out");
                    } else {
                        shown.item = content.attachments.size();
                        content.attachments.push_back({record, shown.title, rules::attachment_file_name(entry), blob.bytes});
                    }
                } catch (const ToolError& error) {
                    shown.item.reset();
                    content.problems.push_back(data::printable(error.what()) + "; left out");
                }
            } else {
                shown.kind = opening_kind(entry.kind);
            }
            (row < data::rows_per_column ? menu.left : menu.right).push_back(std::move(shown));
        }
    }

    // The modules render side by side: each is one thread's work.
    if (options.render_vorbis) {
        std::vector<std::future<std::vector<std::uint8_t>>> renderings;
        for (const Module& module : content.modules) {
            renderings.push_back(std::async(std::launch::async, [&module, &name] {
                return render_to_vorbis(module.mod, {module.file_name, "VORTAMELLIX #44"}, name + ": " + module.file_name);
            }));
        }
        for (std::size_t i = 0; i < renderings.size(); ++i) {
            try {
                content.modules[i].ogg = renderings[i].get();
            } catch (const ToolError& error) {
                content.problems.push_back(data::printable(error.what()) + "; the MOD file is there, its Ogg Vorbis is not");
            }
        }
    }
    return content;
}

}  // namespace vx::tool::exporting
