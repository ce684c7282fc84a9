// SIGINT and SIGTERM ask the reader to quit, as closing its window does. The handler only sets a flag;
// the platform looks at it whenever it pumps input.
#pragma once

namespace vx::platform {

// Installs the handlers and clears the flag (the one place it is reset).
void install_quit_signal_handlers();
bool quit_signal_received();

}  // namespace vx::platform
