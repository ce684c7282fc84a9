#include "export/article_blocks.h"

#include <algorithm>
#include <string_view>

namespace vx::tool::exporting {
namespace {

// The code points of a UTF-8 line (the lines come from the code page's table, so they are well formed).
std::u32string code_points(std::string_view text) {
    std::u32string points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1Fu : length == 3 ? lead & 0x0Fu : lead & 0x07u;
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        }
        points += c;
        i += length;
    }
    return points;
}

// Arrows, technical signs, box drawing, blocks, shapes and the symbols of the code page's first row.
bool is_drawing(char32_t c) {
    return (c >= 0x2190 && c <= 0x21FF) || (c >= 0x2300 && c <= 0x23FF) || (c >= 0x2500 && c <= 0x26FF);
}

bool is_blank(const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; }

std::string_view trimmed_end(std::string_view line) {
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    return line;
}

// A line of one repeated rule character, three or more of them.
bool is_rule(const std::string& line) {
    const std::u32string points = code_points(trimmed_end(line));
    if (points.size() < 3) return false;
    const char32_t c = points.front();
    if (c != U'═' && c != U'─' && c != U'=' && c != U'-' && c != U'~' && c != U'*') return false;
    return std::ranges::all_of(points, [&](char32_t p) { return p == c; });
}

// Starts at the margin, single blanks between its words, no drawing character.
bool is_plain(std::string_view line) {
    line = trimmed_end(line);
    if (line.empty() || line.front() == ' ' || line.find("  ") != std::string_view::npos) return false;
    return std::ranges::none_of(code_points(line), is_drawing);
}

std::size_t bullet_length(std::string_view line) {
    for (const std::string_view bullet : {"- ", "* ", "\u2022 "}) {
        if (line.starts_with(bullet)) return bullet == "\u2022 " ? 2 : bullet.size();
    }
    return 0;
}

bool starts_item(std::string_view line) {
    const std::size_t bytes = line.starts_with("\u2022 ") ? 4 : bullet_length(line);
    return bytes > 0 && is_plain(line.substr(bytes));
}

// The blocks of a run of lines that holds no heading: prose, list items, or kept lines.
void classify(std::vector<BlockLine> run, std::vector<Block>& out) {
    if (run.empty()) return;
    if (std::ranges::all_of(run, [](const BlockLine& l) { return is_plain(l.text); })) {
        out.push_back({BlockKind::prose, 2, std::move(run)});
        return;
    }
    // A list: every line starts an item or continues one, indented to the item's text.
    bool list = starts_item(run.front().text);
    for (std::size_t i = 1; list && i < run.size(); ++i) {
        const std::string_view line = run[i].text;
        list = starts_item(line) || (line.starts_with("  ") && is_plain(line.substr(2)));
    }
    if (!list) {
        out.push_back({BlockKind::lines, 2, std::move(run)});
        return;
    }
    for (BlockLine& line : run) {
        if (starts_item(line.text)) out.push_back({BlockKind::list_item, 2, {}});
        out.back().lines.push_back(std::move(line));
    }
}

// A block between blank lines: its headings (a line over a rule) apart, the rest classified.
void split_block(std::vector<BlockLine> block, std::vector<Block>& out) {
    std::vector<BlockLine> run;
    for (std::size_t i = 0; i < block.size(); ++i) {
        const bool heading = i + 1 < block.size() && is_rule(block[i + 1].text) && !is_rule(block[i].text) &&
                             block[i].text.front() != ' ';
        if (!heading) {
            run.push_back(std::move(block[i]));
            continue;
        }
        classify(std::move(run), out);
        run.clear();
        const bool double_rule = block[i + 1].text.starts_with("═") || block[i + 1].text.starts_with("=");
        out.push_back({BlockKind::heading, double_rule ? 2 : 3, {std::move(block[i])}});
        out.push_back({BlockKind::rule, 2, {std::move(block[i + 1])}});
        ++i;
    }
    classify(std::move(run), out);
}

}  // namespace

ArticleBlocks article_blocks(const std::vector<std::vector<std::string>>& pages) {
    ArticleBlocks article;
    article.page_count = static_cast<int>(pages.size());
    std::vector<int> pending;  // pages that begin before the next line shown
    std::vector<BlockLine> block;
    for (std::size_t page = 0; page < pages.size(); ++page) {
        pending.push_back(static_cast<int>(page) + 1);
        for (const std::string& line : pages[page]) {
            if (is_blank(line)) {
                if (!block.empty()) split_block(std::move(block), article.blocks);
                block.clear();
                continue;
            }
            block.push_back({std::string(trimmed_end(line)), std::move(pending)});
            pending.clear();
        }
    }
    if (!block.empty()) split_block(std::move(block), article.blocks);
    article.trailing_pages = std::move(pending);
    return article;
}

}  // namespace vx::tool::exporting
