// The attached program as the readers write and run it. Its title's first word (within the first 12
// characters) is both the file written and the program started; the whole 31-character title is the
// command line, so further words are the program's arguments. The word must be a plain 8.3 name that
// is none of the reader's own files (rules/file_names.h); a foreign issue may break that, and then
// nothing is written or run.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "data/issue_tables.h"

namespace vx::rules {

inline constexpr std::size_t attachment_name_length = 12;

// The file the attachment is written to and started from: the first word of its first 12 title
// characters.
std::string attachment_file_name(const data::MenuEntry& entry);

// The command line as the command interpreter takes it: its length 31, the 31 title characters, CR.
std::array<std::uint8_t, 33> attachment_command_tail(const data::MenuEntry& entry);

// Why the attachment must not be written or run, as the message a reader ends with ("the attachment
// 'X' is not started: its name 'Y' is ..."); nothing when its name is sound.
std::optional<std::string> attachment_refusal(const data::MenuEntry& entry);

}  // namespace vx::rules
