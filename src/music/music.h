// Music control: the music question, starting and stopping modules, the intro and the music menu.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vx {
struct Reader;
}

namespace vx::music {

inline constexpr const char* intro_module_file = "KALVORIN.MOD";
inline constexpr const char* module_1_file = "RO#44_1.MOD";
inline constexpr const char* module_2_file = "RO#44_2.MOD";

struct MusicState {
    bool music_enabled = true;   // decided once by ask_music
    bool music_playing = true;   // the music menu's record that a module plays
    std::array<std::uint8_t, 768> intro_palette{};
};

void ask_music(Reader& r);
void play_module(Reader& r, const std::string& name);
void stop_module(Reader& r);
void unpack_music(Reader& r);
void play_intro(Reader& r);
void music_menu(Reader& r);

}  // namespace vx::music
