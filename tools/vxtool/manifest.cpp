/*
 * Turns the manifest's text into one ManifestLine for each line that is neither blank nor a
 * comment. The first word of a line is looked up in a table that says which arguments may follow
 * it, and the rest of the line is split to suit. The first bad line ends the parse with a
 * ToolError. Only single lines are judged here: order, repetition and missing entries are left to
 * the menu layout, and the paths are passed on without being opened.
 */
#include "manifest.h"

#include <array>
#include <utility>

#include "text_conversion.h"
#include "tool_error.h"

namespace vx::tool {
namespace {

enum class Arguments { none, path, name, title_and_path };

struct KeywordInfo {
    Keyword keyword;
    const char* name;
    Arguments arguments;
};

// The size is written out, so a row removed without lowering 14 would leave an entry with a null
// name, which the comparison in parse_manifest cannot take.
constexpr std::array<KeywordInfo, 14> keywords{{
    {Keyword::title_picture, "title-picture", Arguments::path},
    {Keyword::intro_picture, "intro-picture", Arguments::path},
    {Keyword::intro_module, "intro-module", Arguments::path},
    {Keyword::module_1, "module-1", Arguments::path},
    {Keyword::module_2, "module-2", Arguments::path},
    {Keyword::credits, "credits", Arguments::path},
    {Keyword::music_lines, "music-lines", Arguments::path},
    {Keyword::page, "page", Arguments::none},
    {Keyword::right, "right", Arguments::none},
    {Keyword::blank, "blank", Arguments::none},
    {Keyword::heading, "heading", Arguments::name},
    {Keyword::article, "article", Arguments::title_and_path},
    {Keyword::picture, "picture", Arguments::title_and_path},
    {Keyword::attachment, "attachment", Arguments::title_and_path},
}};

bool is_space(char c) { return c == ' ' || c == '\t'; }

// The result is a view into the same buffer, even when nothing is left of it. parse_manifest
// relies on this to work out columns by subtracting pointers.
std::string_view trim(std::string_view text) {
    while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
    return text;
}

// The first gap of two or more spaces, or of any whitespace holding a tab: [begin, end) of the gap.
std::pair<std::size_t, std::size_t> find_separator(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A single space belongs to the title and is stepped over. In "My cat  cat.txt" the space
        // at 2 is passed and the gap [6, 8) is returned.
        if (!is_space(text[i])) continue;
        std::size_t end = i;
        bool has_tab = false;
        while (end < text.size() && is_space(text[end])) has_tab |= text[end++] == '\t';
        if (end - i >= 2 || has_tab) return {i, end};
        i = end;
    }
    return {std::string_view::npos, std::string_view::npos};
}

}  // namespace

const char* keyword_name(Keyword keyword) {
    for (const auto& info : keywords) {
        if (info.keyword == keyword) return info.name;
    }
    return "?";
}

std::vector<ManifestLine> parse_manifest(std::string_view text, const std::string& file) {
    std::vector<ManifestLine> lines;
    std::size_t line_number = 0;
    for (const std::string_view raw : split_lines(text)) {
        ++line_number;
        const std::string_view line = trim(raw);
        // The line is already trimmed, so an indented `#` also starts a comment, while one further
        // along is ordinary text. Skipped lines have been counted, which keeps the numbers in
        // messages right.
        if (line.empty() || line.front() == '#') continue;
        std::size_t word_end = 0;
        while (word_end < line.size() && !is_space(line[word_end])) ++word_end;
        const std::string_view word = line.substr(0, word_end);
        const std::string_view rest = trim(line.substr(word_end));
        // Keywords and gaps are ASCII, so a byte offset is a column here.
        const std::size_t rest_column = static_cast<std::size_t>(rest.data() - raw.data()) + 1;

        const KeywordInfo* info = nullptr;
        for (const auto& candidate : keywords) {
            if (word == candidate.name) info = &candidate;
        }
        const std::string at = place(file, line_number);
        if (info == nullptr) throw ToolError(at + "unknown keyword '" + std::string(word) + "'");

        // The column is stored for every keyword but describes the start of the title. For
        // "heading  NEWS" the name starts at byte 9, so it is 10.
        ManifestLine entry{line_number, info->keyword, {}, rest_column, {}};
        switch (info->arguments) {
            case Arguments::none:
                if (!rest.empty()) throw ToolError(at + "'" + info->name + "' takes nothing after it");
                break;
            case Arguments::path:
                if (rest.empty()) throw ToolError(at + "'" + info->name + "' needs a file");
                entry.path = rest;
                break;
            case Arguments::name:
                if (rest.empty()) throw ToolError(at + "'heading' needs a name");
                entry.title = rest;
                break;
            case Arguments::title_and_path: {
                const auto [gap, after] = find_separator(rest);
                if (gap == std::string_view::npos) {
                    throw ToolError(at + "'" + info->name +
                                    "' needs a title and a file apart by two or more spaces");
                }
                // `rest` is trimmed, so the gap lies between two words and neither the title nor
                // the path can come out empty.
                entry.title = rest.substr(0, gap);
                entry.path = rest.substr(after);
                // A second gap is refused, so a path in these rows cannot hold a tab or two spaces
                // in a row. The keywords that take only a path accept the whole rest of the line.
                if (find_separator(entry.path).first != std::string_view::npos) {
                    throw ToolError(at + "more than a title and a file: '" + entry.path + "'");
                }
                break;
            }
        }
        lines.push_back(std::move(entry));
    }
    return lines;
}

}  // namespace vx::tool
