#include "menu_layout.h"

#include <algorithm>
#include <string_view>

#include "rules/file_names.h"
#include "data/code_page.h"
#include "tool_error.h"

namespace vx::tool {
namespace {

constexpr std::u32string_view lowercase_letters = U"abcdefghijklmnopqrstuvwxyzüéâäàåçêëèïîìæőöòűùÿáíóúñ";

// The byte is turned into its Unicode character first, so accented letters are recognised whatever
// the locale.
bool is_lowercase(std::uint8_t byte) { return lowercase_letters.find(data::code_page[byte]) != std::u32string_view::npos; }

// Keeps references to the layout and the file name, so both must outlive it. The position only
// moves forward: down a column, from left to right, then to the next page. The page number is -1
// until the first 'page' line.
class PageBuilder {
public:
    PageBuilder(MenuLayout& layout, const std::string& file) : layout_(layout), file_(file) {}

    void start_page(const ManifestLine& line) {
        // The page being left is checked before the counters are reset, since its row count is
        // lost after that.
        finish_page(line.line);
        // Pages count from 0: on the sixth page_ is 5, and 5 + 1 equals the limit, so another
        // 'page' line is refused.
        if (page_ + 1 == static_cast<int>(data::menu_pages)) {
            throw ToolError(place(file_, line.line) + "a seventh page; an issue has exactly six");
        }
        ++page_;
        column_ = 0;
        row_ = 0;
        rows_on_page_ = 0;
    }

    void continue_right(const ManifestLine& line) {
        require_page(line);
        if (column_ == 1) throw ToolError(place(file_, line.line) + "page " + page_name() + " is already in its right column");
        if (rows_on_page_ == 0) throw ToolError(place(file_, line.line) + "page " + page_name() + " must begin with a heading");
        // rows_on_page_ is kept, so the right column may start without a heading of its own. Rows
        // skipped at the foot of the left column stay as the blank entries laid down beforehand.
        column_ = 1;
        row_ = 0;
    }

    void add_heading(const ManifestLine& line, const std::string& name) {
        require_page(line);
        // The leading blank takes one of the 31 characters: a name of 30 gives 31 and fits, one of
        // 31 gives 32 and is refused.
        if (name.size() + 1 > data::title_length) {
            throw ToolError(place(file_, line.line) + "heading of " + std::to_string(name.size()) +
                            " characters; at most 30 fit after its leading blank");
        }
        if (std::ranges::any_of(name, [](char c) { return is_lowercase(static_cast<std::uint8_t>(c)); })) {
            throw ToolError(place(file_, line.line) + "a heading is written in capital letters");
        }
        // Checked before either row is placed, so a heading never goes in without its underline.
        // With 18 rows, row_ 16 is the last start allowed: the heading takes the 17th row and the
        // underline the 18th.
        if (row_ + 1 >= data::rows_per_column) {
            throw ToolError(place(file_, line.line) + "a heading cannot be the last row of its column (row " +
                            std::to_string(row_ + 1) + " of " + std::to_string(data::rows_per_column) +
                            "): its underline must follow it");
        }
        place_row(line, make_menu_entry(data::kind_inert, " " + name), true);
        place_row(line, make_menu_entry(data::kind_inert, std::string(data::title_length, '=')), true);
    }

    void add_row(const ManifestLine& line, const data::MenuEntry& entry) { place_row(line, entry, false); }

    // The index the next row gets.
    std::size_t next_index() const {
        // Page, column and row all count from 0. With 36 rows a page and 18 a column, row 4 of the
        // right column on the third page is 2 * 36 + 18 + 4 = 94.
        return static_cast<std::size_t>(page_) * data::rows_per_page + column_ * data::rows_per_column + row_;
    }

    void finish(std::size_t last_line) {
        // No further 'page' line closes the last page, so it is checked for rows here.
        finish_page(last_line);
        if (page_ + 1 != static_cast<int>(data::menu_pages)) {
            throw ToolError(place(file_) + std::to_string(page_ + 1) + " pages; an issue has exactly six");
        }
    }

private:
    void require_page(const ManifestLine& line) const {
        if (page_ < 0) throw ToolError(place(file_, line.line) + "menu rows before the first 'page'");
    }

    void finish_page(std::size_t line) const {
        // Before the first page there is nothing to close, so the first 'page' line passes.
        if (page_ >= 0 && rows_on_page_ == 0) {
            throw ToolError(place(file_, line) + "page " + page_name() + " is empty; a page begins with a heading");
        }
    }

    void place_row(const ManifestLine& line, const data::MenuEntry& entry, bool heading) {
        require_page(line);
        if (rows_on_page_ == 0 && !heading) {
            throw ToolError(place(file_, line.line) + "page " + page_name() + " must begin with a heading");
        }
        if (row_ == data::rows_per_column) {
            throw ToolError(place(file_, line.line) + (column_ == 0 ? "the left column" : "the right column") +
                            " of page " + page_name() + " is full (18 rows)" +
                            (column_ == 0 ? "; 'right' continues in the right column" : "; 'page' starts the next page"));
        }
        // The entry must be stored before row_ moves on, because next_index is computed from it.
        // The check above keeps row_ inside the column, and so the index inside its page.
        layout_.menu_table[next_index()] = entry;
        ++row_;
        ++rows_on_page_;
    }

    std::string page_name() const { return std::to_string(page_ + 1); }

    MenuLayout& layout_;
    const std::string& file_;
    int page_ = -1;
    std::size_t column_ = 0;
    std::size_t row_ = 0;
    std::size_t rows_on_page_ = 0;
};

// Called only for the three content keywords, so the default stands for the attachment.
std::uint8_t kind_of(Keyword keyword) {
    switch (keyword) {
        case Keyword::article: return data::kind_article;
        case Keyword::picture: return data::kind_picture;
        default: return data::kind_attachment;
    }
}

}  // namespace

data::MenuEntry make_menu_entry(std::uint8_t kind, std::string_view code_page_title) {
    data::MenuEntry entry;
    // The blanks go in first and the title is copied over them, so "NEWS" becomes four letters and
    // 27 blanks, then the closing zero. A longer title is cut off at 31 without a message, which
    // is why callers check the length beforehand.
    entry.title.fill(' ');
    std::copy_n(code_page_title.begin(), std::min(code_page_title.size(), data::title_length), entry.title.begin());
    entry.title[data::title_length] = 0;
    entry.kind = kind;
    return entry;
}

MenuLayout lay_out_menu(const std::vector<ManifestLine>& lines, const std::string& manifest_file,
                        ConversionOptions options) {
    MenuLayout layout;
    for (auto& entry : layout.menu_table) entry = make_menu_entry(data::kind_inert, "");
    PageBuilder pages(layout, manifest_file);
    for (const ManifestLine& line : lines) {
        switch (line.keyword) {
            case Keyword::page: pages.start_page(line); break;
            case Keyword::right: pages.continue_right(line); break;
            case Keyword::blank: pages.add_row(line, make_menu_entry(data::kind_inert, "")); break;
            case Keyword::heading:
                pages.add_heading(line, to_code_page(line.title, manifest_file, line.line, options, line.title_column));
                break;
            case Keyword::article:
            case Keyword::picture:
            case Keyword::attachment: {
                const std::string title = to_code_page(line.title, manifest_file, line.line, options, line.title_column);
                if (title.size() > data::title_length) {
                    throw ToolError(place(manifest_file, line.line) + "title of " + std::to_string(title.size()) +
                                    " characters; at most 31");
                }
                if (line.keyword == Keyword::attachment) {
                    if (const auto problem = rules::attachment_name_problem(line.title)) {
                        throw ToolError(place(manifest_file, line.line) + "the attachment's title '" +
                                        line.title + "' " + *problem);
                    }
                }
                const std::size_t index = pages.next_index();
                pages.add_row(line, make_menu_entry(kind_of(line.keyword), title));
                layout.content.push_back({index, line});
                break;
            }
            default:
                if (!layout.fixed_files.emplace(line.keyword, line).second) {
                    throw ToolError(place(manifest_file, line.line) + "a second '" + keyword_name(line.keyword) + "'");
                }
                break;
        }
    }
    pages.finish(lines.empty() ? 0 : lines.back().line);
    for (const Keyword needed : {Keyword::title_picture, Keyword::intro_picture, Keyword::intro_module,
                                 Keyword::module_1, Keyword::module_2, Keyword::credits, Keyword::music_lines}) {
        if (!layout.fixed_files.contains(needed)) {
            throw ToolError(place(manifest_file) + "no '" + keyword_name(needed) + "' line");
        }
    }
    return layout;
}

}  // namespace vx::tool
