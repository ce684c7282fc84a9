// What an export shows of an issue, gathered once for the web site and the book alike: the six menu
// pages as the menu shows them, the articles in the reader's pages, the pictures as the viewer shows
// them (PNG), the modules (MOD, and Ogg Vorbis when asked), the attached program, the credits and the
// music menu's lines. A damaged blob leaves its row in the menu without a link and is named among the
// problems; everything else is gathered all the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "export/article_blocks.h"

namespace vx::tool::exporting {

enum class RowKind { heading, underline, blank, text, article, picture, attachment };

struct MenuRow {
    RowKind kind = RowKind::blank;
    std::string title;    // UTF-8 glyphs, trimmed as the rules trim it (a heading also of its leading blank)
    std::size_t record = 0;
    std::optional<std::size_t> item;  // the article, picture or attachment it opens; none when damaged
};

struct MenuPage {
    std::string header;                       // "VORTAMELLIX #44 ... page 1/6"
    std::vector<MenuRow> left, right;         // rows 0..17 and 18..35
};

struct Article {
    std::size_t record = 0;
    std::string title;
    std::string language;  // "hu" or "en"
    ArticleBlocks text;
    // The text opens with a heading of the title's words: that heading is the page's first (level 1)
    // and the title is not written again above it.
    bool opens_with_title = false;
};

struct Picture {
    std::string id;     // the file stem: the entry number, or "title", "intro"
    std::string title;  // the alternative text
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> png;
};

struct Module {
    std::string id;         // the file stem: "intro", "module-1", "module-2"
    std::string file_name;  // the name the reader writes it under: KALVORIN.MOD ...
    std::string label;
    std::vector<std::uint8_t> mod;
    std::vector<std::uint8_t> ogg;  // empty unless rendered
};

struct Attachment {
    std::size_t record = 0;
    std::string title;
    std::string file_name;  // the name the reader writes it under (a plain 8.3 name, by the rules)
    std::vector<std::uint8_t> bytes;
};

struct IssueContent {
    std::string name;  // the issue file or source folder, for messages
    std::vector<MenuPage> pages;
    std::vector<Article> articles;            // in menu order
    std::vector<Picture> pictures;            // the menu's pictures, in menu order
    std::optional<Picture> title_picture, intro_picture;
    std::vector<Module> modules;
    std::vector<Attachment> attachments;
    std::vector<std::string> credits;         // 20 lines, UTF-8, trailing blanks dropped
    std::vector<std::string> music_lines;     // 11 lines
    std::vector<std::string> problems;        // one message for every blob left out
};

struct ContentOptions {
    bool render_vorbis = true;
};

// `file` is the whole issue file, `name` names it in messages. Throws ToolError when the file has no
// tables (its menu cannot be known); a damaged blob is one of the problems.
IssueContent gather_content(std::span<const std::uint8_t> file, const std::string& name, const ContentOptions& options);

}  // namespace vx::tool::exporting
