// The program's own messages on the text screen, in the font's code page. The "$" that ends a DOS
// string is added where the text is printed.
#pragma once

#include "data/code_page.h"

namespace vx::data {

inline constexpr auto no_mouse_message = cp437(u8"Nincs egér! (Lehet, hogy van, de nem találom!) ");
inline constexpr auto use_microsoft_mouse_message = cp437(u8"Használj MICROSOFT kompatibilis egeret!");
inline constexpr auto no_vga_message = cp437(u8"Hová rejtetted el a VGA kártyád? Nem találom!!!");
inline constexpr auto text_reader_hint_message = cp437(u8"Használd a karakteres olvasót:  REVERORA.EXE");
inline constexpr auto unpacking_message = cp437(u8"A zenemodul(ok) kipakolása folyamatban...");

}  // namespace vx::data
