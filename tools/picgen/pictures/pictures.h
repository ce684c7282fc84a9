// The demo issue's pictures, one function each (pictures/<name>.cpp). Each renders in true colour and
// returns the finished 256-colour picture; each is deterministic and independent of the others.
#pragma once

#include "../indexed_image.h"

namespace vx::picgen {

inline constexpr int picture_width = 640;
inline constexpr int picture_height = 480;

IndexedImage render_sunrise();
IndexedImage render_raytrace();
IndexedImage render_mandel();
IndexedImage render_julia();
IndexedImage render_plasma();
IndexedImage render_poster();
IndexedImage render_pixelcity();
IndexedImage render_mountains();
IndexedImage render_space();
IndexedImage render_tunnel();
IndexedImage render_underwater();
IndexedImage render_castle();
IndexedImage render_title();
IndexedImage render_intro();  // 320×200, for the PIC file

}  // namespace vx::picgen
