// An article's pages cut into the blocks a web page or a book shows: headings, prose that reflows,
// lists whose items reflow, and blocks that keep their lines (tables, drawings, poems, signatures).
//
// How they are told apart, block by block (a block: lines between blank lines):
//   - a line followed by a rule of one repeated character (═ ─ = - ~ *) is a heading, the rule kept
//     beside it as the reader shows it;
//   - a block whose every line starts at the left margin with single blanks between its words and no
//     drawing character is prose;
//   - a block of items that begin "- ", "* " or "• ", each continued by lines indented to the item's
//     text, is a list;
//   - anything else (an indented line, two or more blanks inside a line, a box-drawing, block or
//     symbol character) keeps its lines exactly.
// The reader's page breaks travel with the lines: each line knows the pages that begin at it.
#pragma once

#include <string>
#include <vector>

namespace vx::tool::exporting {

struct BlockLine {
    std::string text;         // UTF-8, as the reader shows the line
    std::vector<int> pages;   // the pages (1-based) that begin at this line, usually none
};

enum class BlockKind { heading, rule, prose, list_item, lines };

struct Block {
    BlockKind kind = BlockKind::prose;
    int level = 2;  // for a heading: 2 under a double rule (═ or =), 3 under any other
    std::vector<BlockLine> lines;
};

struct ArticleBlocks {
    std::vector<Block> blocks;
    std::vector<int> trailing_pages;  // pages that begin after the last line (an empty last page)
    int page_count = 0;
};

// `pages` are the reader's pages of the article, each a list of UTF-8 lines.
ArticleBlocks article_blocks(const std::vector<std::vector<std::string>>& pages);

}  // namespace vx::tool::exporting
