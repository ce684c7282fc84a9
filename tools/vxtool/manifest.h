// issue.txt, the manifest of an issue's source folder: one entry a line, reading like the menu it
// makes. `#` starts a comment line; blank lines are ignored. The first word is the keyword:
//   title-picture | intro-picture | intro-module | module-1 | module-2 | credits | music-lines  PATH
//   page | right | blank
//   heading NAME
//   article | picture | attachment  TITLE  PATH   (title and path apart by two or more spaces or a tab)
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vx::tool {

enum class Keyword {
    title_picture, intro_picture, intro_module, module_1, module_2, credits, music_lines,
    page, right, blank, heading, article, picture, attachment,
};

struct ManifestLine {
    std::size_t line = 0;  // 1-based, for messages
    Keyword keyword = Keyword::blank;
    std::string title;     // heading NAME, or the row's title (UTF-8)
    std::size_t title_column = 0;  // where the title starts in the line, 1-based
    std::string path;      // the file, as written
};

// Throws ToolError naming file:line for an unknown keyword or missing or surplus words.
std::vector<ManifestLine> parse_manifest(std::string_view text, const std::string& file);

const char* keyword_name(Keyword keyword);

}  // namespace vx::tool
