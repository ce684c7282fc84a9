#include "shell/menu.h"

#include <string>
#include <vector>

#include "display/background.h"
#include "display/screen.h"
#include "display/text.h"
#include "rules/menu_rows.h"
#include "rules/titles.h"
#include "shell/pointer_input.h"
#include "shell/reader.h"

namespace vx::shell {

namespace {

// Fade out, blank, draw, unblank, fade in: the way every menu-type screen appears. The fade-out always
// starts from menu_palette, whatever was shown before.
template <typename Draw>
void build_screen(Reader& r, Draw draw) {
    display::use_menu_palette(r.screen);
    display::fade_out(r.screen);
    display::screen_off(r.screen);
    display::draw_background(r.screen);
    draw();
    display::use_menu_palette(r.screen);
    display::screen_on(r.screen);
    display::fade_in(r.screen);
}

}  // namespace

std::size_t entry_index(const Reader& r, int row) {
    return rules::entry_number(r.shell.menu_page, static_cast<std::size_t>(row));
}

bool turn_menu_page(Reader& r, InputCode code) {
    if (code == button_left_arrow) {
        if (r.shell.menu_page > 0) {
            --r.shell.menu_page;
            show_menu(r);
        }
        return true;
    }
    if (code == button_right_arrow) {
        if (r.shell.menu_page < last_menu_page) {
            ++r.shell.menu_page;
            show_menu(r);
        }
        return true;
    }
    return false;
}

void draw_menu_header(Reader& r) {
    rules::write_page_digit(r.shell.menu_header, r.shell.menu_page);
    display::draw_text(r.screen, display::text_colour, 32, 5, r.shell.menu_header.data());
}

void draw_menu_columns(Reader& r) {
    const std::size_t first = entry_index(r, 0);
    // The row keys stop at the rows that open something, not at headings and blank rows.
    // The platform is told the titles of those rows as well, for a screen reader's text of the page.
    platform::KeyRows entries;
    std::vector<std::string> titles(data::rows_per_page);
    for (std::size_t i = 0; i < data::rows_per_page; ++i) {
        const data::MenuEntry& entry = r.issue.menu_table[first + i];
        entries[i] = rules::opens_something(entry);
        if (entries[i]) titles[i] = rules::trimmed_title_glyphs(entry);
    }
    r.platform.set_key_rows(entries);
    r.platform.set_shown_menu(std::move(titles));
    // The left column completely before the right one; every title with all its 31 characters.
    for (std::size_t i = 0; i < data::rows_per_page; ++i) {
        const bool left = i < data::rows_per_column;
        const int column = left ? 4 : 44;
        const int row = 7 + static_cast<int>(left ? i : i - data::rows_per_column);
        display::draw_text(r.screen, display::menu_row_colour, column, row, r.issue.menu_table[first + i].title.data());
    }
}

void show_menu(Reader& r) {
    build_screen(r, [&r] {
        draw_menu_header(r);
        draw_menu_columns(r);
    });
}

void show_frame(Reader& r) {
    build_screen(r, [] {});
}

void show_credits(Reader& r) {
    show_frame(r);
    for (std::size_t i = 0; i < data::credits_lines; ++i) {
        display::draw_text(r.screen, display::text_colour, 8, 5 + static_cast<int>(i), r.issue.credits_box[i].data());
    }
    wait_click(r);  // any InputCode closes the credits, 255 too
}

}  // namespace vx::shell
