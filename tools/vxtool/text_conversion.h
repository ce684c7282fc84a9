// An issue's texts between UTF-8 (the source folder) and the font's code page (the issue file): titles,
// articles, the credits and the music-menu lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vx::tool {

struct ConversionOptions {
    // Letters and signs the font lacks become their nearest instead of being an error: Í Ó Ő Ú Ű
    // become I O Ö U Ü, the dashes – and — a hyphen, the quotation marks „ “ ” and ‘ ’ straight ones.
    bool transliterate = false;
    // Where given, every such change is told here ("file:line:column: 'Ő' written as 'Ö'").
    std::vector<std::string>* changes = nullptr;
};

// One line of UTF-8 text (without its line end) in the code page. Throws ToolError naming
// file:line:column for malformed UTF-8 or a character without a glyph; `first_column` is the column
// of the text's first character in its line.
std::string to_code_page(std::string_view utf8_line, const std::string& file, std::size_t line,
                         ConversionOptions options, std::size_t first_column = 1);

// The lines of a UTF-8 text file: split at LF, a CR before the LF dropped, no empty last line for a
// final line end.
std::vector<std::string_view> split_lines(std::string_view text);

// An article as the reader takes it: code-page lines, each ended by CR LF, then the end mark 26.
// Characters that would end a line or the text in the reader (CR, LF, 26, 0xFF) are errors.
std::vector<std::uint8_t> convert_article(std::string_view utf8_text, const std::string& file,
                                          ConversionOptions options);

// An article back to UTF-8 with LF line ends, without its end mark.
std::string article_to_utf8(std::string_view code_page_text);

}  // namespace vx::tool
