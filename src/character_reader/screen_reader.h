// The character reader's full-screen part: the menu's six pages with a highlight, articles page by
// page, pictures as half blocks, finding words, saving entries and running the attached program.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "character_reader/issue_archive.h"
#include "data/issue_tables.h"
#include "platform/platform.h"

namespace vx::character_reader {

// Runs until the user quits or SIGINT/SIGTERM arrives; the terminal is given back in every case, a
// FatalError (a blob that does not decode) included, which is passed on after that.
// `last_start_failure` tells why the last attached program could not be started (nothing when it
// ran): the backend under `pc` knows.
using StartFailureQuery = std::function<std::optional<std::string>()>;

// How the screen reader ended: the user quit (or a signal asked it to), or its keys' input ended
// (standard input read to its end or closed, the terminal gone), so that nobody could go on.
enum class ScreenReaderEnd { quit, input_ended };

ScreenReaderEnd run_screen_reader(const data::IssueTables& tables, IssueArchive& archive, platform::Platform& pc,
                                  StartFailureQuery last_start_failure);

}  // namespace vx::character_reader
