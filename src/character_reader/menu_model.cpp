/*
 * Turns menu records into the text and bytes the reader shows or writes. Titles are fixed-length
 * code page bytes, so each function views or copies them first, cuts the padding where its use
 * wants that, and converts to UTF-8 only for display.
 */
#include "character_reader/menu_model.h"

#include <algorithm>

#include "data/code_page.h"

namespace vx::character_reader {

namespace {

constexpr std::size_t attachment_name_length = 12;

std::string_view title_bytes(const data::MenuEntry& entry) {
    return {reinterpret_cast<const char*>(entry.title.data()), data::title_length};
}

std::string three_digits(std::size_t number) {
    return {static_cast<char>('0' + number / 100 % 10), static_cast<char>('0' + number / 10 % 10),
            static_cast<char>('0' + number % 10)};
}

}  // namespace

bool opens_something(const data::MenuEntry& entry) {
    return entry.kind == data::kind_article || entry.kind == data::kind_picture || entry.kind == data::kind_attachment;
}

std::string title_utf8(const data::MenuEntry& entry) { return data::to_utf8(title_bytes(entry)); }

std::string trimmed_title_utf8(const data::MenuEntry& entry) {
    // The padding is cut before the conversion, and a zero byte counts as a blank too.
    std::string_view bytes = title_bytes(entry);
    while (!bytes.empty() && (bytes.back() == ' ' || bytes.back() == 0)) bytes.remove_suffix(1);
    return data::to_utf8(bytes);
}

std::string menu_header(std::size_t page) {
    std::string header = "VORTAMELLIX #44                     page 1/6";
    // Index 41 is the digit after "page "; page 5 gives '6'.
    header[41] = static_cast<char>('1' + page);
    return header;
}

std::optional<std::string> save_file_name(const data::MenuEntry& entry, std::size_t number) {
    if (entry.kind == data::kind_article) return "VX44TEXT." + three_digits(number);
    if (entry.kind == data::kind_picture) return "VX44G" + three_digits(number) + ".PCX";
    return std::nullopt;
}

std::string attachment_file_name(const data::MenuEntry& entry) {
    std::string name(reinterpret_cast<const char*>(entry.title.data()), attachment_name_length);
    // With no zero byte find returns npos, and substr keeps all 12 characters.
    name = name.substr(0, name.find('\0'));
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

std::array<std::uint8_t, 33> attachment_command_tail(const data::MenuEntry& entry) {
    std::array<std::uint8_t, 33> tail{};
    // Laid out as a DOS command tail: the count 31, the title with its padding, a carriage return,
    // 33 bytes in all.
    tail[0] = data::title_length;
    std::copy_n(entry.title.begin(), data::title_length, tail.begin() + 1);
    tail[32] = '\r';
    return tail;
}

}  // namespace vx::character_reader
