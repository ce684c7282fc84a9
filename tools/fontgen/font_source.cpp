/*
 * Turns the font's text into a flat table of 16 bytes per glyph. parse_font_source pulls lines
 * from one LineReader, which also counts them, so the parse helpers can report a fault at the line
 * just read. Each header picks its glyph's place in the table, so the blocks may come in any
 * order, and a bitset records which codes have been read.
 */
#include "font_source.h"

#include <bitset>
#include <charconv>
#include <stdexcept>
#include <vector>

namespace vx::fontgen {

namespace {

class LineReader {
public:
    LineReader(std::string_view text, const std::string& file_name) : text_(text), file_(file_name) {}

    bool next(std::string_view& line) {
        // position_ ends at size() after a final newline and at size() + 1 without one, so the
        // test is >=, and a final newline yields no extra empty line.
        if (position_ >= text_.size()) return false;
        const std::size_t end = text_.find('\n', position_);
        const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
        line = text_.substr(position_, stop - position_);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        position_ = stop + 1;
        ++number_;
        return true;
    }
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error(file_ + ":" + std::to_string(number_) + ": " + what);
    }

private:
    std::string_view text_;
    // Held by reference, so the name must outlive the reader.
    const std::string& file_;
    std::size_t position_ = 0;
    int number_ = 0;
};

int parse_header_code(std::string_view line, const LineReader& reader) {
    constexpr std::string_view prefix = "glyph 0x";
    if (!line.starts_with(prefix)) reader.fail("expected \"glyph 0xNN\", found \"" + std::string(line) + "\"");
    const char* first = line.data() + prefix.size();
    const char* last = line.data() + line.size();
    int code = -1;
    const auto [end, error] = std::from_chars(first, last, code, 16);
    // Exactly two characters must be consumed, and a space or the line's end must follow: 0x4 and
    // 0x041 are both refused.
    if (error != std::errc{} || end - first != 2 || (end != last && *end != ' ')) {
        reader.fail("the glyph code must be two hexadecimal digits");
    }
    return code;
}

std::uint8_t parse_row(std::string_view line, const LineReader& reader) {
    if (line.size() != 8) reader.fail("a glyph row has 8 pixels, this one " + std::to_string(line.size()));
    std::uint8_t row = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        if (line[i] == '#') {
            // The leftmost pixel is the highest bit: "#......#" gives 0x81.
            row = static_cast<std::uint8_t>(row | (0x80 >> i));
        } else if (line[i] != '.') {
            reader.fail(std::string("a pixel is '#' or '.', not '") + line[i] + "'");
        }
    }
    return row;
}

}  // namespace

FontTable parse_font_source(std::string_view text, const std::string& file_name) {
    FontTable table{};
    std::bitset<256> seen;
    LineReader reader(text, file_name);
    std::string_view line;
    while (reader.next(line)) {
        if (line.empty() || line.front() == ';') continue;
        const int code = parse_header_code(line, reader);
        if (seen[static_cast<std::size_t>(code)]) reader.fail("glyph " + std::string(line.substr(6, 4)) + " appears twice");
        seen.set(static_cast<std::size_t>(code));
        // Rows are read without the skip above, so a blank or ';' line inside a glyph is an error.
        for (int row = 0; row < 16; ++row) {
            if (!reader.next(line)) reader.fail("the file ends inside a glyph");
            // Row 3 of glyph 0x41 lands at 65 * 16 + 3 = 1043.
            table[static_cast<std::size_t>(code * 16 + row)] = parse_row(line, reader);
        }
    }
    // The error names the lowest missing code and no others.
    if (!seen.all()) {
        for (std::size_t code = 0; code < 256; ++code) {
            if (!seen[code]) {
                char name[8];
                std::snprintf(name, sizeof name, "0x%02X", static_cast<unsigned>(code));
                throw std::runtime_error(file_name + ": glyph " + name + " is missing");
            }
        }
    }
    return table;
}

}  // namespace vx::fontgen
