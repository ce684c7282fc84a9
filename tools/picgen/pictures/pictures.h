// The demo issue's pictures, one function each (pictures/<name>.cpp). Each renders in true colour and
// returns the finished 256-colour picture; each is deterministic and independent of the others.
#pragma once

#include "indexed_image.h"

namespace vx::picgen {

inline constexpr int picture_width = 640;
inline constexpr int picture_height = 480;

art_kit::IndexedImage render_sunrise();
art_kit::IndexedImage render_raytrace();
art_kit::IndexedImage render_mandel();
art_kit::IndexedImage render_julia();
art_kit::IndexedImage render_plasma();
art_kit::IndexedImage render_poster();
art_kit::IndexedImage render_pixelcity();
art_kit::IndexedImage render_mountains();
art_kit::IndexedImage render_space();
art_kit::IndexedImage render_tunnel();
art_kit::IndexedImage render_underwater();
art_kit::IndexedImage render_castle();
art_kit::IndexedImage render_title();
art_kit::IndexedImage render_intro();  // 320×200, for the PIC file

}  // namespace vx::picgen
