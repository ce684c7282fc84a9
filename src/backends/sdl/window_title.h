// Sets the window's title. SDL hands X11 the UTF-8 title through the C library's locale, which fails
// for any non-ASCII text in the "C" locale the reader runs in (the title keeps its old text); on X11
// the UTF-8 title property is therefore set directly as well.
#pragma once

#include <SDL.h>

#include <string>

namespace vx::platform {

void set_window_title(SDL_Window* window, const std::string& utf8_title);

}  // namespace vx::platform
