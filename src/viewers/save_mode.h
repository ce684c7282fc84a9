// Save mode: a click on a row saves its entry to a file.
#pragma once

#include <array>
#include <cstdint>

namespace vx {
struct Reader;
}

namespace vx::viewers {

struct SaveModeState {
    std::array<char, 13> text_file_name{'V', 'X', '4', '4', 'T', 'E', 'X', 'T', '.', '0', '0', '0', 0};
    std::array<char, 13> picture_file_name{'V', 'X', '4', '4', 'G', '0', '0', '0', '.', 'P', 'C', 'X', 0};
};

void save_mode(Reader& r);

}  // namespace vx::viewers
