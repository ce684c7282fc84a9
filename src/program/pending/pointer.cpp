// Stand-in until pointer input lands: every click is the DOS button.
#include "display/cursor.h"
#include "shell/pointer_input.h"
#include "shell/reader.h"

namespace vx::shell {
InputCode wait_click(Reader& r) {
    while ((r.platform.mouse_read().buttons & 1) == 0) {
    }
    return button_dos;
}
}  // namespace vx::shell
