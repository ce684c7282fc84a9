#include "rules/attachment.h"

#include <algorithm>
#include <string_view>

#include "data/code_page.h"
#include "data/printable_text.h"
#include "rules/file_names.h"
#include "rules/titles.h"

namespace vx::rules {

std::string attachment_file_name(const data::MenuEntry& entry) {
    const std::string_view first = title_bytes(entry).substr(0, attachment_name_length);
    return std::string(first.substr(0, std::min(first.find(' '), first.find('\0'))));
}

std::array<std::uint8_t, 33> attachment_command_tail(const data::MenuEntry& entry) {
    std::array<std::uint8_t, 33> tail{};
    tail[0] = static_cast<std::uint8_t>(data::title_length);
    std::copy_n(entry.title.begin(), data::title_length, tail.begin() + 1);
    tail[32] = '\r';
    return tail;
}

std::optional<std::string> attachment_refusal(const data::MenuEntry& entry) {
    const std::string_view title = title_bytes(entry);
    // The word the command line starts with: the name checked is the one that would run.
    const std::string_view first_word = title.substr(0, title.find(' '));
    const std::optional<std::string> problem = attachment_name_problem(first_word);
    if (!problem) return std::nullopt;
    return "the attachment '" + data::printable(trimmed_title_glyphs(entry)) + "' is not started: its name '" +
           data::printable(data::to_utf8(first_word)) + "' " + *problem + " (blob at archive offset " +
           std::to_string(entry.offset) + ")";
}

}  // namespace vx::rules
