// Stand-in until the menu screens land: the background fades in, nothing drawn on it.
#include "display/screen.h"
#include "shell/menu.h"
#include "shell/reader.h"

namespace vx::shell {
void show_frame(Reader& r) {
    display::use_menu_palette(r);
    display::fade_out(r);
    display::screen_off(r);
    display::use_menu_palette(r);
    display::screen_on(r);
    display::fade_in(r);
}
void show_menu(Reader& r) { show_frame(r); }
void draw_menu_columns(Reader&) {}
void draw_menu_header(Reader&) {}
void show_credits(Reader& r) { show_frame(r); }
}  // namespace vx::shell
