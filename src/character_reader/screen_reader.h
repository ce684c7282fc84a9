// The character reader's full-screen part: the menu's six pages with a highlight, articles page by
// page, pictures as half blocks, finding words, saving entries and running the attached program.
#pragma once

#include "character_reader/character_backend.h"
#include "character_reader/issue_archive.h"
#include "data/issue_tables.h"
#include "platform/platform.h"

namespace vx::character_reader {

// Runs until the user quits or SIGINT/SIGTERM arrives; the terminal is given back in every case, a
// FatalError (a blob that does not decode) included, which is passed on after that.
// `backend` is the one under `pc`.
void run_screen_reader(const data::IssueTables& tables, IssueArchive& archive, platform::Platform& pc,
                       const CharacterBackend& backend);

}  // namespace vx::character_reader
