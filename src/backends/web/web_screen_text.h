// The page's text twin of the screen, for screen readers: what the screen shows as text, with the
// places a click reaches. Built from what the program already tells the platform (the text screen's
// cells, the article page shown, the menu page's titles, the picture's title) and the front's hit
// areas, as one JSON object for page.js:
//
//   {"kind": "text" | "article" | "menu" | "picture" | "none",
//    "lines": [...],                               the text screen's or the article page's lines
//    "title": "...",                                the picture's title
//    "rows": [{"title": "...", "x": X, "y": Y}],    the menu's entries that open something
//    "buttons": [{"name": "...", "x": X, "y": Y}]}  the button bar's buttons (or a click that leaves)
//
// X and Y are where a click goes, in mouse-driver units (1280 x 960 over the picture).
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/key_navigation.h"
#include "platform/platform.h"
#include "platform/vga/vga.h"

namespace vx::platform::web {

struct ScreenTextSource {
    VideoMode mode = VideoMode::text_80x25;
    const std::array<Vga::Cell, Vga::text_columns * Vga::text_rows>* cells = nullptr;  // text mode
    const Platform::ShownText* shown = nullptr;
    const std::optional<KeyClickMap>* map = nullptr;
};

std::string screen_text_json(const ScreenTextSource& source);

}  // namespace vx::platform::web
