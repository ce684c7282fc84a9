// Compares the half blocks of a terminal capture (tmux capture-pane -e: SGR true-colour sequences and
// "▀" cells) with a picture scaled to two pixels a cell, cell by cell.
// Usage: half_block_check CAPTURE SCALED.PNG COLUMN ROW TOLERANCE
// COLUMN, ROW: the capture's cell where the picture's top-left cell should be. Exits 1 on a mismatch
// (a cell that is no half block, or a colour further than TOLERANCE in a channel), naming it.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "host/png/png_file.h"

namespace {

// A channel of -1 stands for the terminal's default colour, which no SGR number describes. It lies
// outside the 0 to 255 of a picture's pixel, so at tolerance 0 it matches nothing.
struct Colour {
    int r = -1, g = -1, b = -1;
};

// One screen cell: the glyph holds all the UTF-8 bytes of one character. For an upper half block
// the foreground paints the upper pixel and the background the lower one.
struct Cell {
    std::string glyph;
    Colour foreground, background;
};

// The cells of one captured line, with the colours the SGR sequences before them set.
std::vector<Cell> parse_line(const std::string& line, Colour& fg, Colour& bg) {
    // fg and bg belong to the caller and are changed here, so a colour set on one line still holds
    // at the start of the next until a sequence alters it.
    std::vector<Cell> cells;
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
            // Each ESC [ is taken to run up to the next 'm'. Without one the rest of the line is
            // dropped and the cells found so far are returned.
            const std::size_t end = line.find('m', i);
            if (end == std::string::npos) break;
            std::vector<int> numbers;
            std::stringstream fields(line.substr(i + 2, end - i - 2));
            // An empty field counts as 0, and the bare ESC[m, which has no fields, becomes a
            // single 0 below: both mean reset.
            for (std::string field; std::getline(fields, field, ';');) numbers.push_back(field.empty() ? 0 : std::stoi(field));
            if (numbers.empty()) numbers.push_back(0);
            for (std::size_t k = 0; k < numbers.size(); ++k) {
                const int n = numbers[k];
                // With 38;2;10;20;30;48;2;1;2;3 the 38 at k = 0 takes 10,20,30 as foreground.
                // Skipping 4 and the loop's own step lead to k = 5, the 48, so no colour value is
                // mistaken for a command such as 0 or 39.
                if ((n == 38 || n == 48) && k + 4 < numbers.size() && numbers[k + 1] == 2) {
                    (n == 38 ? fg : bg) = {numbers[k + 2], numbers[k + 3], numbers[k + 4]};
                    k += 4;
                } else if (n == 0) {
                    fg = bg = {};
                } else if (n == 39) {
                    fg = {};
                } else if (n == 49) {
                    bg = {};
                }
            }
            i = end + 1;
            continue;
        }
        const auto lead = static_cast<unsigned char>(line[i]);
        // The lead byte gives the length of the UTF-8 character: "▀" is E2 96 80, so 3 bytes make
        // one cell and the columns stay in step.
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        cells.push_back({line.substr(i, length), fg, bg});
        i += length;
    }
    return cells;
}

bool near(int a, int b, int tolerance) { return std::abs(a - b) <= tolerance; }

}  // namespace

int main(int argc, char** argv) {
    // Wrong usage exits with 2, apart from the 1 of a mismatch.
    if (argc != 6) {
        std::fprintf(stderr, "usage: half_block_check CAPTURE SCALED.PNG COLUMN ROW TOLERANCE\n");
        return 2;
    }
    std::ifstream capture(argv[1]);
    const vx::platform::PngPicture picture = vx::platform::read_png_rgb(argv[2]);
    const int column0 = std::atoi(argv[3]), row0 = std::atoi(argv[4]), tolerance = std::atoi(argv[5]);
    std::vector<std::vector<Cell>> screen;
    // Declared outside the loop so that the colours carry over from line to line.
    Colour fg, bg;
    for (std::string line; std::getline(capture, line);) screen.push_back(parse_line(line, fg, bg));

    const auto pixel = [&](int x, int y) {
        // Pixels lie row after row without padding, each packed as 0xRRGGBB.
        const std::uint32_t p = picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(x)];
        return Colour{static_cast<int>(p >> 16 & 0xFF), static_cast<int>(p >> 8 & 0xFF), static_cast<int>(p & 0xFF)};
    };
    int mismatches = 0;
    // Each cell row covers two pixel rows, so cell row 3 is compared with pixel rows 6 and 7.
    for (int row = 0; row < picture.height / 2; ++row) {
        for (int column = 0; column < picture.width; ++column) {
            const int y = row0 + row, x = column0 + column;
            // The row is tested first because it guards the index in the second test. Captured
            // lines can differ in length, so each is measured by itself.
            if (y >= static_cast<int>(screen.size()) || x >= static_cast<int>(screen[static_cast<std::size_t>(y)].size())) {
                std::fprintf(stderr, "cell %d,%d is not on the captured screen\n", x, y);
                return 1;
            }
            const Cell& cell = screen[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            const Colour upper = pixel(column, 2 * row), lower = pixel(column, 2 * row + 1);
            const bool same = cell.glyph == "\u2580" && near(cell.foreground.r, upper.r, tolerance) &&
                              near(cell.foreground.g, upper.g, tolerance) && near(cell.foreground.b, upper.b, tolerance) &&
                              near(cell.background.r, lower.r, tolerance) && near(cell.background.g, lower.g, tolerance) &&
                              near(cell.background.b, lower.b, tolerance);
            // The count goes up for each differing cell, but only the first five are printed.
            if (!same && ++mismatches <= 5) {
                std::fprintf(stderr, "cell %d,%d: \"%s\" %d,%d,%d over %d,%d,%d; the picture: %d,%d,%d over %d,%d,%d\n", x, y,
                             cell.glyph.c_str(), cell.foreground.r, cell.foreground.g, cell.foreground.b, cell.background.r,
                             cell.background.g, cell.background.b, upper.r, upper.g, upper.b, lower.r, lower.g, lower.b);
            }
        }
    }
    if (mismatches > 0) {
        std::fprintf(stderr, "%d of %d cells differ from the picture\n", mismatches, picture.width * picture.height / 2);
        return 1;
    }
    std::printf("%d half-block cells match the picture\n", picture.width * picture.height / 2);
    return 0;
}
