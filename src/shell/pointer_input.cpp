#include "shell/pointer_input.h"

#include "display/cursor.h"
#include "shell/reader.h"

namespace vx::shell {

namespace {

struct ButtonArea {
    int left, right;
    InputCode code;
};
// Inside the outlines of the background's button bar, left to right.
constexpr ButtonArea button_areas[] = {
    {24, 56, button_left_arrow},  {84, 116, button_right_arrow}, {144, 176, button_up_arrow},
    {228, 264, button_headphones}, {284, 316, button_floppy_disk}, {336, 416, button_dos},
    {440, 620, button_credits},
};

}  // namespace

InputCode classify_click(int x, int y) {
    if (y <= 431) {
        // The text cell under the pointer: columns 4-35 and 44-75 of text rows 7-24 are menu rows.
        const int column = x / 8, row = y / 16;
        if (row < 7 || row > 24) return no_hit;
        if (column >= 4 && column <= 35) return menu_row_code(row - 7);
        if (column >= 44 && column <= 75) return menu_row_code(row - 7 + 18);
        return no_hit;
    }
    if (y > 468) return no_hit;
    for (const auto& area : button_areas) {
        if (x >= area.left && x <= area.right) return area.code;
    }
    return no_hit;
}

InputCode wait_click(Reader& r) {
    // No pause between polls, no wait for a release: a held button returns at once every time.
    while ((display::poll_cursor(r.screen) & 1) == 0) {
    }
    return classify_click(r.screen.cursor.cursor_x, r.screen.cursor.cursor_y);
}

}  // namespace vx::shell
