/*
 * Translates between screen pixels and InputCodes in both directions. wait_click polls until a
 * press and passes the cursor position to classify_click, while hit_area goes the other way, from
 * a code to its rectangle, and key_click_map collects those rectangles for the platform. Both
 * directions use the same constants and button table, so a changed area moves for mouse and keys
 * together.
 */
#include "shell/pointer_input.h"

#include "display/cursor.h"
#include "shell/reader.h"

namespace vx::shell {

namespace {

// Pixel columns, both edges included; the top and bottom are shared by the whole bar.
struct ButtonArea {
    int left, right;
    InputCode code;
};
// The text cells of the menu rows: columns 4-35 and 44-75 of text rows 7-24; the bar's lines.
constexpr int first_row_text_row = 7, last_row_text_row = 24;
constexpr int left_column_first = 4, left_column_last = 35;
constexpr int right_column_first = 44, right_column_last = 75;
constexpr int bar_top = 432, bar_bottom = 468;
constexpr int rows_per_column = 18;

// Inside the outlines of the background's button bar, left to right.
constexpr ButtonArea button_areas[] = {
    {24, 56, button_left_arrow},  {84, 116, button_right_arrow}, {144, 176, button_up_arrow},
    {228, 264, button_headphones}, {284, 316, button_floppy_disk}, {336, 416, button_dos},
    {440, 620, button_credits},
};

}  // namespace

InputCode classify_click(int x, int y) {
    if (y < bar_top) {
        // The text cell under the pointer.
        const int column = x / 8, row = y / 16;
        if (row < first_row_text_row || row > last_row_text_row) return no_hit;
        if (column >= left_column_first && column <= left_column_last) return menu_row_code(row - first_row_text_row);
        // The right column continues the numbering: pixel (352, 112) is column 44, text row 7,
        // giving menu row 18.
        if (column >= right_column_first && column <= right_column_last) {
            return menu_row_code(row - first_row_text_row + rows_per_column);
        }
        return no_hit;
    }
    if (y > bar_bottom) return no_hit;
    // The areas do not touch: x = 70 lies between the first two and ends as no_hit.
    for (const auto& area : button_areas) {
        if (x >= area.left && x <= area.right) return area.code;
    }
    return no_hit;
}

platform::HitRect hit_area(InputCode code) {
    if (is_menu_row(code)) {
        const int row = menu_row_of(code) % rows_per_column;
        const bool right = menu_row_of(code) >= rows_per_column;
        const int first = right ? right_column_first : left_column_first;
        const int last = right ? right_column_last : left_column_last;
        const int text_row = first_row_text_row + row;
        // The last cell's far edge is included, hence + 7 and + 15: menu row 18 gives 352, 112,
        // 607, 127.
        return {first * 8, text_row * 16, last * 8 + 7, text_row * 16 + 15};
    }
    for (const auto& area : button_areas) {
        if (area.code == code) return {area.left, bar_top, area.right, bar_bottom};
    }
    // A code without an area, such as no_hit, gets a default HitRect.
    return {};
}

platform::KeyClickMap key_click_map() {
    platform::KeyClickMap map;
    map.previous_page = hit_area(button_left_arrow);
    map.next_page = hit_area(button_right_arrow);
    map.back = hit_area(button_up_arrow);
    map.music_menu = hit_area(button_headphones);
    map.save_mode = hit_area(button_floppy_disk);
    map.credits = hit_area(button_credits);
    map.quit = hit_area(button_dos);
    for (int row = 0; row < platform::menu_row_count; ++row) {
        map.rows[static_cast<std::size_t>(row)] = hit_area(menu_row_code(row));
    }
    return map;
}

InputCode wait_click(Reader& r) {
    // No pause between polls, no wait for a release: a held button returns at once every time.
    while ((display::poll_cursor(r.screen) & 1) == 0) {
    }
    return classify_click(r.screen.cursor.cursor_x, r.screen.cursor.cursor_y);
}

}  // namespace vx::shell
