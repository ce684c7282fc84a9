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

// A message about the issue file the reader opened (it begins "RO#44.EXE: "), with `issue_name`, the
// name the user knows the issue file by, in that place. The web page's copy of the file is always
// RO#44.EXE, whatever file the user loaded.
std::string naming_the_issue_file(std::string_view message, std::string_view issue_name);

// Runs the reader from start-up to its end; returns the process's exit code. A fatal error is
// reported under `program_name` (vxplay gives its own), a damaged issue file under `issue_name`.
int run_reader(platform::Platform& pc, const data::IssueTables& tables,
               std::string_view program_name = archive::issue_file_name,
               std::string_view issue_name = archive::issue_file_name);

}  // namespace vx
