#include "rules/file_names.h"

#include <algorithm>
#include <array>

namespace vx::rules {
namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_name_character(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || is_digit(c) || c == '_' || c == '-';
}

bool is_short_file_name(std::string_view name) {
    const std::size_t point = name.find('.');
    const std::string_view stem = name.substr(0, point);
    const std::string_view extension = point == std::string_view::npos ? std::string_view{} : name.substr(point + 1);
    const auto valid = [](std::string_view part, std::size_t most) {
        return !part.empty() && part.size() <= most && std::all_of(part.begin(), part.end(), is_name_character);
    };
    return valid(stem, 8) && (point == std::string_view::npos || valid(extension, 3));
}

// `name` against `pattern`, where '#' in the pattern is one digit and every other character itself,
// without case.
bool matches(std::string_view name, std::string_view pattern) {
    if (name.size() != pattern.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (pattern[i] == '#' ? !is_digit(name[i]) : upper(name[i]) != pattern[i]) return false;
    }
    return true;
}

}  // namespace

bool is_reader_file_name(std::string_view name) {
    constexpr std::array<std::string_view, 5> fixed = {"RO#44.EXE", "REVERORA.EXE", "KALVORIN.MOD", "RO#44_1.MOD",
                                                       "RO#44_2.MOD"};
    const bool fixed_name = std::any_of(fixed.begin(), fixed.end(), [&](std::string_view known) {
        return std::equal(name.begin(), name.end(), known.begin(), known.end(),
                          [](char a, char b) { return upper(a) == b; });
    });
    return fixed_name || matches(name, "VX44TEXT.###") || matches(name, "VX44G###.PCX");
}

std::optional<std::string> attachment_name_problem(std::string_view name) {
    if (is_reader_file_name(name)) return "is the name of a file the reader writes itself";
    if (!is_short_file_name(name)) return "is not an 8.3 file name of letters, digits, '_' and '-'";
    return std::nullopt;
}

}  // namespace vx::rules
