// Steps of vxplay scripts that many tests share. A click on a button or a menu row aims at the middle
// of the area the shell's hit-area table gives it, so the steps follow that table.
#pragma once

#include <string>

#include "shell/pointer_input.h"

namespace vx::test::steps {

// A click in the middle of the area of a button or a menu row.
inline std::string click(shell::InputCode code) {
    const platform::HitRect area = shell::hit_area(code);
    return "click " + std::to_string(area.centre_x()) + " " + std::to_string(area.centre_y()) + "\n";
}

// Menu row 0..35: the left column's rows, then the right column's.
inline std::string click_row(int row) { return click(shell::menu_row_code(row)); }

// From the start to the first menu page: no music, the first display choice, the title closed.
inline const std::string open_menu = "key n\nkey 0\nclick 320 240\n";

// The button bar, left to right.
inline const std::string left_arrow = click(shell::button_left_arrow);
inline const std::string right_arrow = click(shell::button_right_arrow);
inline const std::string up_arrow = click(shell::button_up_arrow);
inline const std::string headphones = click(shell::button_headphones);
inline const std::string floppy_disk = click(shell::button_floppy_disk);
inline const std::string dos = click(shell::button_dos);  // quits
inline const std::string credits = click(shell::button_credits);

}  // namespace vx::test::steps
