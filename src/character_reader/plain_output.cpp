#include "character_reader/plain_output.h"

#include "character_reader/article_pages.h"
#include "common/fatal_error.h"
#include "rules/menu_rows.h"
#include "rules/save_names.h"
#include "rules/titles.h"

namespace vx::character_reader {

namespace {

std::string kind_name(std::uint8_t kind) {
    switch (kind) {
        case data::kind_article: return "article";
        case data::kind_picture: return "picture";
        case data::kind_attachment: return "program";
        default: return "";
    }
}


}  // namespace

void write_menu(std::ostream& out, const data::IssueTables& tables) {
    for (std::size_t page = 0; page < data::menu_pages; ++page) {
        if (page > 0) out << '\n';
        out << rules::menu_header(page) << "\n\n";
        for (std::size_t row = 0; row < data::rows_per_page; ++row) {
            const std::size_t number = rules::entry_number(page, row);
            const data::MenuEntry& entry = tables.menu_table[number];
            // Control bytes escaped: no title starts a line.
            const std::string title = plain_text(rules::trimmed_title(entry));
            if (rules::opens_something(entry)) {
                out << rules::entry_digits(number) << ' ' << kind_name(entry.kind) << ": " << title << '\n';
            } else if (!title.empty() && !rules::is_underline(entry)) {
                out << title << '\n';
            }
        }
    }
}

void write_article(std::ostream& out, const data::IssueTables& tables, IssueArchive& archive, std::size_t number) {
    // The range test must come first, because the kind test indexes the table with the same
    // number.
    if (number >= tables.menu_table.size() || tables.menu_table[number].kind != data::kind_article) {
        throw FatalError("entry " + std::to_string(number) + " is not an article (--plain --list shows the numbers)");
    }
    out << article_as_utf8(archive.article_bytes(tables.menu_table[number].offset));
}

}  // namespace vx::character_reader
