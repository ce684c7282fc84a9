// The names of the files the reader writes in its folder, and the one rule for an attachment's name.
//
// The attachment is written under its title and started by that same name, so the title must be a
// plain file name: an 8.3 name of ASCII letters, digits, '_' and '-' (1 to 8 characters, optionally a
// point and 1 to 3 more), without blanks or control bytes, and none of the names the reader writes
// itself or runs from (the issue file, the character reader beside it, the three modules, the
// saved-entry names), compared without case. vxtool pack refuses any other title; the readers refuse
// it in a foreign issue file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vx::rules {

// RO#44.EXE, REVERORA.EXE, KALVORIN.MOD, RO#44_1.MOD, RO#44_2.MOD, VX44TEXT.nnn and VX44Gnnn.PCX, in
// any case.
bool is_reader_file_name(std::string_view name);

// Why `name` cannot be an attachment's file name ("is not an 8.3 file name of letters, digits, '_'
// and '-'", "is the name of a file the reader writes itself"); nothing when it can.
std::optional<std::string> attachment_name_problem(std::string_view name);

}  // namespace vx::rules
