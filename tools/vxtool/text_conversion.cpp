#include "text_conversion.h"

#include <optional>

#include "data/code_page.h"
#include "tool_error.h"

namespace vx::tool {
namespace {

constexpr std::uint8_t end_mark = 26;

// Decodes the UTF-8 character at `at`; nullopt for a malformed sequence.
std::optional<char32_t> decode_utf8(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t c = 0;
    if (lead < 0x80) { c = lead; length = 1; }
    else if ((lead & 0xE0) == 0xC0) { c = lead & 0x1Fu; length = 2; }
    else if ((lead & 0xF0) == 0xE0) { c = lead & 0x0Fu; length = 3; }
    else if ((lead & 0xF8) == 0xF0) { c = lead & 0x07u; length = 4; }
    else return std::nullopt;
    if (at + length > text.size()) return std::nullopt;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (next & 0x3Fu);
    }
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses values written in more bytes than they need, surrogates and values beyond Unicode's
    // range. C0 80 decodes to 0 with length 2, below the 0x80 required there. `at` moves only
    // after this test, so a failure leaves it on the bad character.
    if (c < smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    at += length;
    return c;
}

std::optional<char32_t> transliteration_of(char32_t c) {
    switch (c) {
        case U'Í': return U'I';
        case U'Ó': return U'O';
        case U'Ő': return U'Ö';
        case U'Ú': return U'U';
        case U'Ű': return U'Ü';
        case U'\u2013': return U'-';  // en dash
        case U'\u2014': return U'-';  // em dash
        case U'\u201E': return U'"';  // „
        case U'\u201C': return U'"';  // “
        case U'\u201D': return U'"';  // ”
        case U'\u2018': return U'\'';  // ‘
        case U'\u2019': return U'\'';  // ’
        default: return std::nullopt;
    }
}

// The reverse of decode_utf8, for messages: Ő is 0x150 and becomes C5 90. It checks no range, as
// its input has already been decoded or comes from the table above.
std::string utf8_of(char32_t c) {
    std::string out;
    if (c < 0x80) out += static_cast<char>(c);
    else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string at_column(const std::string& file, std::size_t line, std::size_t column) {
    return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": ";
}

}  // namespace

std::string to_code_page(std::string_view utf8_line, const std::string& file, std::size_t line,
                         ConversionOptions options, std::size_t first_column) {
    std::string out;
    std::size_t at = 0;
    for (std::size_t column = first_column; at < utf8_line.size(); ++column) {
        const std::optional<char32_t> c = decode_utf8(utf8_line, at);
        if (!c) throw ToolError(at_column(file, line, column) + "malformed UTF-8");
        std::optional<std::uint8_t> byte = (*c == U'\r' || *c == U'\n') ? std::nullopt : data::byte_of(*c);
        if (!byte && options.transliterate) {
            if (const auto plain = transliteration_of(*c)) {
                byte = data::byte_of(*plain);
                if (byte && options.changes != nullptr) {
                    options.changes->push_back(at_column(file, line, column) + "'" + utf8_of(*c) + "' written as '" +
                                               utf8_of(*plain) + "' (--transliterate)");
                }
            }
        }
        if (!byte) {
            std::string message = at_column(file, line, column) + "'" + utf8_of(*c) + "' has no glyph in the font";
            if (const auto plain = transliteration_of(*c)) {
                message += " (--transliterate writes it as '" + utf8_of(*plain) + "')";
            }
            throw ToolError(message);
        }
        out += static_cast<char>(*byte);
    }
    return out;
}

// The results are views into `text`, so its storage must outlive them. Empty text gives no lines.
std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    // A byte-order mark, as some editors write at the start of a UTF-8 file, is not part of the text.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        // Has to come before the removal below: npos + 1 wraps to 0, nothing would be removed and
        // the loop would not end.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::vector<std::uint8_t> convert_article(std::string_view utf8_text, const std::string& file,
                                          ConversionOptions options) {
    std::vector<std::uint8_t> article;
    std::size_t line_number = 0;
    for (const std::string_view line : split_lines(utf8_text)) {
        ++line_number;
        const std::string converted = to_code_page(line, file, line_number, options);
        for (std::size_t i = 0; i < converted.size(); ++i) {
            // Without the cast, 0xFF in a signed char would be -1 and slip past the comparison
            // below. Each character became one byte, so i + 1 is also its column.
            const auto byte = static_cast<std::uint8_t>(converted[i]);
            // The reader ends a line at CR (and 0) and the text at 26 and 0xFF.
            if (byte == '\r' || byte == '\n' || byte == end_mark || byte == 0xFF || byte == 0) {
                throw ToolError(at_column(file, line_number, i + 1) + "this character would end the " +
                                (byte == end_mark || byte == 0xFF ? "text" : "line") + " in the reader");
            }
            article.push_back(byte);
        }
        article.push_back('\r');
        article.push_back('\n');
    }
    // Written even for empty text, which gives this one byte.
    article.push_back(end_mark);
    return article;
}

std::string article_to_utf8(std::string_view code_page_text) {
    if (!code_page_text.empty() && code_page_text.back() == static_cast<char>(end_mark)) {
        code_page_text.remove_suffix(1);
    }
    std::string out;
    for (std::size_t i = 0; i < code_page_text.size(); ++i) {
        // Drops a CR only when an LF follows; a lone CR goes through data::to_utf8 like the other
        // bytes.
        if (code_page_text[i] == '\r' && i + 1 < code_page_text.size() && code_page_text[i + 1] == '\n') continue;
        out += data::to_utf8(code_page_text.substr(i, 1));
    }
    return out;
}

}  // namespace vx::tool
