// The reader's whole state, one struct per subsystem, and the platform it runs on. Every operation of
// the program takes it as `Reader& r`; a test makes a fresh one for each case.
#pragma once

#include "archive/archive.h"
#include "data/issue_tables.h"
#include "display/cursor.h"
#include "display/screen.h"
#include "music/music.h"
#include "platform/platform.h"
#include "shell/shell_state.h"
#include "viewers/picture_viewer.h"
#include "viewers/save_mode.h"
#include "viewers/text_reader.h"

namespace vx {

struct Reader {
    Reader(platform::Platform& pc, const data::IssueTables& tables);

    platform::Platform& platform;
    const data::IssueTables& issue;
    display::DisplayState display;
    display::CursorState cursor;
    archive::ArchiveState archive;
    viewers::TextReaderState text;
    viewers::PictureStream picture;
    viewers::SaveModeState save;
    music::MusicState music;
    shell::ShellState shell;
};

// Runs the reader from start-up to its end; returns the process's exit code.
int run_reader(platform::Platform& pc, const data::IssueTables& tables);

}  // namespace vx
