// The texts of the music question's setup screen (shell start-up, music/music_control.cpp draws it).
#pragma once

#include "data/code_page.h"

namespace vx::data {

inline constexpr auto setup_magazine_title = cp437(u8"VORTAMELLIX #44");
inline constexpr auto setup_title = cp437(u8"SETUP");
inline constexpr auto setup_warning_heading = cp437(u8"FIGYELEM!");
inline constexpr auto setup_warning = cp437(u8"Megint viszonylag sokáig tart a föcím kirakása, szóval egy kicsit várni kell.");
inline constexpr auto music_question = cp437(u8"Akarsz zenét? (I/N)");

// The frame's single-line box characters.
inline constexpr char box_top_left = cp437(u8"┌").bytes[0];
inline constexpr char box_top_right = cp437(u8"┐").bytes[0];
inline constexpr char box_bottom_left = cp437(u8"└").bytes[0];
inline constexpr char box_bottom_right = cp437(u8"┘").bytes[0];
inline constexpr char box_horizontal = cp437(u8"─").bytes[0];
inline constexpr char box_vertical = cp437(u8"│").bytes[0];

}  // namespace vx::data
