#include "backends/terminal/terminal_screen.h"

#include <array>

#include "data/code_page.h"

namespace vx::platform {

namespace {

constexpr int columns = Vga::text_columns;
constexpr int rows = Vga::text_rows;
constexpr std::uint8_t default_attribute = Vga::text_attribute;

// ANSI colour numbers of the VGA's colours 0..7 (the VGA counts blue, green, red; ANSI red, green, blue).
constexpr std::array<int, 8> ansi_colour{0, 4, 2, 6, 1, 5, 3, 7};

// SGR for an attribute: the terminal's defaults for light grey on black, otherwise the colours.
std::string select_graphic_rendition(std::uint8_t attribute) {
    if (attribute == default_attribute) return "\x1b[0m";
    const int foreground = attribute & 0x0F;
    const int background = (attribute >> 4) & 0x07;  // bit 7 blinks on a VGA; the colour is what stays
    const int foreground_code = (foreground < 8 ? 30 : 90) + ansi_colour[static_cast<std::size_t>(foreground & 7)];
    return "\x1b[0;" + std::to_string(foreground_code) + ";" +
           std::to_string(40 + ansi_colour[static_cast<std::size_t>(background)]) + "m";
}

std::string move_to(int row, int column) {
    return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

const Vga::Cell& cell_at(const TextScreen& screen, int row, int column) {
    return screen.cells[static_cast<std::size_t>(row * columns + column)];
}

bool is_blank(const Vga::Cell& cell) {
    return (cell.character == ' ' || cell.character == 0) && cell.attribute == default_attribute;
}

// The row's cells up to its last non-blank one, then the rest of the terminal's line erased.
void append_row(std::string& out, const TextScreen& screen, int row) {
    int end = columns;
    while (end > 0 && is_blank(cell_at(screen, row, end - 1))) --end;
    out += move_to(row, 0);
    std::uint8_t attribute = default_attribute;
    out += select_graphic_rendition(attribute);
    for (int column = 0; column < end; ++column) {
        const Vga::Cell& cell = cell_at(screen, row, column);
        if (cell.attribute != attribute) {
            attribute = cell.attribute;
            out += select_graphic_rendition(attribute);
        }
        data::append_utf8(out, cell.character);
    }
    if (attribute != default_attribute) out += select_graphic_rendition(default_attribute);
    out += "\x1b[K";
}

bool row_differs(const TextScreen& a, const TextScreen& b, int row) {
    for (int column = 0; column < columns; ++column) {
        if (!(cell_at(a, row, column) == cell_at(b, row, column))) return true;
    }
    return false;
}

}  // namespace

TextScreen TextScreen::of(const Vga& vga) { return {vga.text(), vga.cursor_row(), vga.cursor_column()}; }

std::string terminal_update(const TextScreen* before, const TextScreen& after) {
    std::string out;
    if (before == nullptr) out += "\x1b[0m\x1b[H\x1b[2J";
    for (int row = 0; row < rows; ++row) {
        if (before == nullptr || row_differs(*before, after, row)) append_row(out, after, row);
    }
    if (before == nullptr || !out.empty() || before->cursor_row != after.cursor_row ||
        before->cursor_column != after.cursor_column) {
        out += move_to(after.cursor_row, after.cursor_column);
    }
    return out;
}

std::string plain_text(const TextScreen& screen) {
    std::string out;
    std::string pending_empty_rows;
    for (int row = 0; row < rows; ++row) {
        int end = columns;
        while (end > 0 && is_blank(cell_at(screen, row, end - 1))) --end;
        if (end == 0) {
            pending_empty_rows += '\n';
            continue;
        }
        out += pending_empty_rows;
        pending_empty_rows.clear();
        for (int column = 0; column < end; ++column) data::append_utf8(out, cell_at(screen, row, column).character);
        out += '\n';
    }
    return out;
}

}  // namespace vx::platform
