// The painting of the reader's background, layer by layer: sky and clouds, the framed panel with its
// embossed logo, and the button bar with its icons, lettering and the signature.
#pragma once

#include "canvas.h"
#include "font_source.h"

namespace vx::bggen {

void paint_sky(Canvas& canvas);
void paint_panel(Canvas& canvas, const fontgen::FontTable& font);
void paint_buttons(Canvas& canvas, const fontgen::FontTable& font);

}  // namespace vx::bggen
