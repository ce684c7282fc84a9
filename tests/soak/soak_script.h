// The soak's input: a seeded stream of clicks over every screen of an issue, written as a vxplay script.
//
// The generator follows the reader's screens as the clicks lead through them (the menu page, an
// article, a picture, the credits, the music menu, save mode), so that it never clicks the DOS button
// nor the Attachment row — the attached program would wait for keys — and can end the script on
// the menu with the DOS button.
#pragma once

#include <cstdint>
#include <string>

#include "data/issue_tables.h"

namespace vx::soak {

struct ScreenVisits {
    int articles = 0;
    int pictures = 0;
    int credits = 0;
    int music_menus = 0;
    int save_modes = 0;
    int menu_pages = 0;  // page turns
    int saves = 0;       // rows clicked in save mode that write a file
    int module_lines = 0;
};

struct SoakScript {
    std::string text;
    ScreenVisits visits;
};

// `clicks` random clicks after the start (music on, the intro ended with Esc, the title picture
// clicked away), then the clicks back to the menu and the DOS button.
SoakScript make_soak_script(const data::IssueTables& issue, int clicks, std::uint64_t seed);

}  // namespace vx::soak
