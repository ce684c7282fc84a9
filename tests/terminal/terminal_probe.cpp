// A small program on the terminal backend for the pseudo-terminal test: it prints a Hungarian line
// through DOS output, waits for one key and exits with the key's character code (250 when it is
// closed by a signal instead).
#include <unistd.h>

#include "backends/terminal/terminal_backend.h"
#include "data/code_page.h"
#include "platform/platform.h"
#include "platform/signals.h"

int main() {
    using namespace vx;
    constexpr int closed_exit_code = 250;
    platform::install_quit_signal_handlers();
    platform::TerminalBackend backend(STDIN_FILENO, STDOUT_FILENO);
    platform::Platform pc(backend, nullptr);
    pc.set_text_mode();
    constexpr auto greeting = data::cp437(u8"Árvíztűrő tükörfúrógép\r\nNyomj egy billentyűt!$");
    pc.dos_print(greeting.view());
    try {
        return pc.bios_read_key();
    } catch (const platform::CloseRequested&) {
        return closed_exit_code;
    }
}
