// The reader's whole state, composed of the contexts of its layers (the display's Screen, the
// archive's state) and one struct per subsystem above them, with the platform it runs on. The shell,
// the viewers and the music take it as `Reader& r`; the display and the archive take their own context
// (r.screen, r.archive). A test makes a fresh one for each case.
#pragma once

#include <string_view>

#include "archive/archive.h"
#include "data/issue_tables.h"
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
    display::Screen screen;
    archive::ArchiveState archive;
    viewers::TextReaderState text;
    viewers::PictureStream picture;
    music::MusicState music;
    shell::ShellState shell;
};

// Runs the reader from start-up to its end; returns the process's exit code. A fatal error is
// reported under `program_name` (vxplay gives its own).
int run_reader(platform::Platform& pc, const data::IssueTables& tables,
               std::string_view program_name = archive::issue_file_name);

}  // namespace vx
