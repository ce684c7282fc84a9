// Stand-in until the viewers land.
#include "shell/menu.h"
#include "shell/reader.h"
#include "viewers/picture_viewer.h"
#include "viewers/save_mode.h"
#include "viewers/text_reader.h"

namespace vx::viewers {
void show_article(Reader& r) { shell::show_menu(r); }
void show_picture(Reader& r, std::uint32_t) { shell::show_menu(r); }
void show_title_picture(Reader& r) { shell::show_menu(r); }
void save_mode(Reader&) {}
void run_attachment(Reader&) {}
}  // namespace vx::viewers
