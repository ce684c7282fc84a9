// Save mode: a click on a row saves its entry to a file.
#pragma once

namespace vx {
struct Reader;
}

namespace vx::viewers {

void save_mode(Reader& r);

}  // namespace vx::viewers
