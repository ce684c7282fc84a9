#include "viewers/attachment.h"

#include "music/music.h"
#include "shell/reader.h"

namespace vx::viewers {

// The music stops and the screen is in text mode while the attached program runs; whatever it does
// and however it ends, module 1 starts again afterwards, also when the music menu had switched the
// music off or chosen module 2.
void run_attachment(Reader& r) {
    music::stop_module(r);
    r.platform.set_text_mode();
    r.platform.run_command(r.shell.command_tail);
    music::play_module(r, music::module_1_file);
    r.music.music_playing = true;
}

}  // namespace vx::viewers
