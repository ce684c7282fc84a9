// The menu table an issue's manifest describes, with the layout rules checked: six pages of 36 rows,
// every page beginning with a heading, each heading followed by its underline in the same column,
// titles of at most 31 characters, the attachment's title an 8.3 file name.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "data/issue_tables.h"
#include "manifest.h"
#include "text_conversion.h"

namespace vx::tool {

// A row with a blob: an article, a picture or the attachment.
struct ContentRow {
    std::size_t index = 0;  // record number in menu_table, 0..215
    ManifestLine source;
};

struct MenuLayout {
    // Titles and kinds; offsets and packed sizes are filled in when the archive is built.
    std::array<data::MenuEntry, data::menu_entries> menu_table{};
    std::vector<ContentRow> content;                 // in table order
    std::map<Keyword, ManifestLine> fixed_files;     // title-picture, modules, credits, ...
};

// Throws ToolError naming `manifest_file`:line and the rule that is broken.
MenuLayout lay_out_menu(const std::vector<ManifestLine>& lines, const std::string& manifest_file,
                        ConversionOptions options);

// The row of that kind and title: the title padded with blanks to 31 characters.
data::MenuEntry make_menu_entry(std::uint8_t kind, std::string_view code_page_title);

}  // namespace vx::tool
