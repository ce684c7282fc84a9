/*
 * Ties every picture's name to its output path, file format and render function in one constant
 * table, handed out as a read-only view. A new row is enough to have main render and write the
 * picture.
 */
#include "picture_set.h"

#include <array>

#include "pictures/pictures.h"

namespace vx::picgen {
namespace {

// Paths have to differ, since two workers may write at the same time. The order only decides which
// picture is started first.
constexpr std::array files = {
    PictureFile{"title", "art/title.pcx", FileFormat::pcx, render_title},
    PictureFile{"intro", "art/intro.pic", FileFormat::pic, render_intro},
    PictureFile{"sunrise", "pictures/sunrise.pcx", FileFormat::pcx, render_sunrise},
    PictureFile{"raytrace", "pictures/raytrace.pcx", FileFormat::pcx, render_raytrace},
    PictureFile{"mandel", "pictures/mandel.pcx", FileFormat::pcx, render_mandel},
    PictureFile{"julia", "pictures/julia.pcx", FileFormat::pcx, render_julia},
    PictureFile{"plasma", "pictures/plasma.pcx", FileFormat::pcx, render_plasma},
    PictureFile{"poster", "pictures/poster.pcx", FileFormat::pcx, render_poster},
    PictureFile{"pixelcity", "pictures/pixelcity.pcx", FileFormat::pcx, render_pixelcity},
    PictureFile{"mountains", "pictures/mountains.pcx", FileFormat::pcx, render_mountains},
    PictureFile{"space", "pictures/space.pcx", FileFormat::pcx, render_space},
    PictureFile{"tunnel", "pictures/tunnel.pcx", FileFormat::pcx, render_tunnel},
    PictureFile{"underwater", "pictures/underwater.pcx", FileFormat::pcx, render_underwater},
    PictureFile{"castle", "pictures/castle.pcx", FileFormat::pcx, render_castle},
};

}  // namespace

// The array has static storage, so the span and pointers to its elements stay valid for the whole
// run.
std::span<const PictureFile> picture_files() { return files; }

}  // namespace vx::picgen
