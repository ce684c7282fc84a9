// The menu screen, the empty frame the other text screens draw on, and the credits.
#pragma once

namespace vx {
struct Reader;
}

namespace vx::shell {

void show_menu(Reader& r);
void show_frame(Reader& r);
void draw_menu_columns(Reader& r);
// Writes the page digit into menu_header and draws the header (what show_menu and the picture viewer
// both do before the columns).
void draw_menu_header(Reader& r);
void show_credits(Reader& r);

}  // namespace vx::shell
