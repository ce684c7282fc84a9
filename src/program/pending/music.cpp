// Stand-in until the music subsystem lands: no music question, no music, no intro.
#include "music/music.h"
#include "shell/reader.h"

namespace vx::music {
void ask_music(Reader& r) { r.music.music_enabled = false; }
void play_module(Reader&, const std::string&) {}
void stop_module(Reader&) {}
void unpack_music(Reader&) {}
void play_intro(Reader&) {}
void music_menu(Reader&) {}
}  // namespace vx::music
