// The menu screen, the empty frame the other text screens draw on, and the credits.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/issue_tables.h"
#include "shell/pointer_input.h"

namespace vx {
struct Reader;
}

namespace vx::shell {

inline constexpr std::uint16_t last_menu_page = data::menu_pages - 1;

// The menu_table index of menu row `row` (0..35) on the page shown: page x 36 + row, also the
// number a saved entry's file name carries.
std::size_t entry_index(const Reader& r, int row);

// The arrows on the menu and in save mode: the page before or after is shown at once, and nothing
// happens at the first or the last page. Returns false, doing nothing, for every other code.
bool turn_menu_page(Reader& r, InputCode code);

void show_menu(Reader& r);
void show_frame(Reader& r);
void draw_menu_columns(Reader& r);
// Writes the page digit into menu_header and draws the header (what show_menu and the picture viewer
// both do before the columns).
void draw_menu_header(Reader& r);
void show_credits(Reader& r);

}  // namespace vx::shell
