// The attached program: run from its menu row, once the shell has written it to its file.
#pragma once

namespace vx {
struct Reader;
}

namespace vx::viewers {

// Stops the music, goes to text mode and runs the command line in the shell's command_tail; then
// module 1 plays again.
void run_attachment(Reader& r);

}  // namespace vx::viewers
