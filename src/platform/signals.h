// SIGINT and SIGTERM ask the reader to quit, as closing its window does. The handler only sets a flag;
// the platform looks at it whenever it pumps input.
#pragma once

namespace vx::platform {

// Installs the handlers and clears the flag (the one place it is reset). SIGXFSZ is ignored as well:
// a write past the file-size limit then fails and is reported like any failed write.
void install_quit_signal_handlers();
bool quit_signal_received();
// The signal that asked to quit (SIGINT or SIGTERM), 0 when none came. The reader still ends the
// orderly way, with exit code 128 + this number, as a shell reports a program ended by it.
int quit_signal_number();

}  // namespace vx::platform
