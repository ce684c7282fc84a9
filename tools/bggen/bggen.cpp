// bggen: paints the reader's background picture and writes it as a PCX file.
//
//   bggen <font.txt> <background.pcx> [--preview <picture.ppm>]
//
// The font is read for the lettering on the buttons and for the logo's letterforms.
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "whole_file.h"
#include "canvas.h"
#include "font_source.h"
#include "painting.h"
#include "palette.h"
#include "pcx_writer.h"  // art_kit

namespace {

std::string preview_ppm(const vx::bggen::Canvas& canvas, const vx::bggen::Palette& palette) {
    std::string out = "P6\n640 480\n255\n";
    for (const auto index : canvas.pixels) {
        const auto& c = palette[index];
        for (int component : {c.r, c.g, c.b}) out.push_back(static_cast<char>((component << 2) | (component >> 4)));
    }
    return out;
}

// The painted canvas with its palette as the file stores it: each 6-bit component shifted left by 2,
// so the reader's shift right by 2 gives it back exactly.
vx::art_kit::IndexedImage as_indexed_image(const vx::bggen::Canvas& canvas, const vx::bggen::Palette& palette) {
    vx::art_kit::IndexedImage image{vx::bggen::width, vx::bggen::height, canvas.pixels, {}};
    for (std::size_t i = 0; i < palette.size(); ++i) {
        image.palette[i] = {static_cast<std::uint8_t>(palette[i].r << 2), static_cast<std::uint8_t>(palette[i].g << 2),
                            static_cast<std::uint8_t>(palette[i].b << 2)};
    }
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--preview")) {
            std::cerr << "usage: bggen <font.txt> <background.pcx> [--preview <picture.ppm>]\n";
            return 2;
        }
        const auto font = vx::fontgen::parse_font_source(vx::tools::read_whole_file(argv[1]), argv[1]);
        vx::bggen::Canvas canvas;
        vx::bggen::paint_sky(canvas);
        vx::bggen::paint_panel(canvas, font);
        vx::bggen::paint_buttons(canvas, font);
        const auto palette = vx::bggen::background_palette();
        const auto pcx = vx::art_kit::encode_pcx(as_indexed_image(canvas, palette), vx::art_kit::PaletteInfo::unstated);
        vx::tools::write_whole_file(argv[2], std::string(pcx.begin(), pcx.end()));
        if (argc == 5) vx::tools::write_whole_file(argv[4], preview_ppm(canvas, palette));
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "bggen: " << e.what() << "\n";
        return 1;
    }
}
