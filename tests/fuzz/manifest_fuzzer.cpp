// vxtool's reading of an issue's source texts over any bytes: the manifest parser and the menu layout
// checks, and the article conversion. Each either succeeds or throws ToolError, never anything else
// (libFuzzer reports any other exception), and what succeeds is consistent:
//   - the menu table holds 216 records, each title ended by its 0, every content row where the layout
//     says, of its keyword's kind, in table order, and every fixed file named once;
//   - an article converted and turned back to UTF-8 gives its lines back, each ended by one LF.
// Input: byte 0 bit 0 sets the transliteration option, the rest is the text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "manifest.h"
#include "menu_layout.h"
#include "text_conversion.h"
#include "tool_error.h"

namespace {

using namespace vx::tool;

std::uint8_t kind_of(Keyword keyword) {
    switch (keyword) {
        case Keyword::article: return vx::data::kind_article;
        case Keyword::picture: return vx::data::kind_picture;
        case Keyword::attachment: return vx::data::kind_attachment;
        default: std::abort();  // no other keyword makes a content row
    }
}

void check_layout(const MenuLayout& layout) {
    for (const auto& entry : layout.menu_table) {
        if (entry.title[vx::data::title_length] != 0 || entry.marker != 0xFE) std::abort();
    }
    std::size_t previous = 0;
    for (std::size_t i = 0; i < layout.content.size(); ++i) {
        const ContentRow& row = layout.content[i];
        if (row.index >= vx::data::menu_entries || (i > 0 && row.index <= previous)) std::abort();
        if (layout.menu_table[row.index].kind != kind_of(row.source.keyword)) std::abort();
        previous = row.index;
    }
    if (layout.fixed_files.size() != 7) std::abort();
}

void check_manifest(std::string_view text, ConversionOptions options) {
    try {
        const auto lines = parse_manifest(text, "issue.txt");
        for (const ManifestLine& line : lines) {
            if (line.line == 0 || line.title_column == 0) std::abort();
        }
        check_layout(lay_out_menu(lines, "issue.txt", options));
    } catch (const ToolError&) {
    }
}

void check_article(std::string_view text, ConversionOptions options) {
    std::vector<std::uint8_t> article;
    try {
        article = convert_article(text, "article.txt", options);
    } catch (const ToolError&) {
        return;
    }
    if (article.empty() || article.back() != 26) std::abort();
    if (options.transliterate) return;  // transliterated letters do not come back as they were
    std::string lines;
    for (const std::string_view line : split_lines(text)) (lines += line) += '\n';
    const std::string back =
        article_to_utf8(std::string_view(reinterpret_cast<const char*>(article.data()), article.size()));
    if (back != lines) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const ConversionOptions options{(data[0] & 1) != 0};
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    check_manifest(text, options);
    check_article(text, options);
    return 0;
}
