// A pseudo-terminal of 80 columns and 25 rows for the attached program: it sees a terminal, its line
// discipline echoes typed keys and edits lines (Backspace, byte 8, erases), CR typed becomes LF read,
// LF written becomes CR LF. The reader holds the master side.
#pragma once

#include <string>
#include <string_view>

namespace vx::platform {

class PseudoTerminal {
public:
    static constexpr int columns = 80;
    static constexpr int rows = 25;

    // Throws std::system_error when the system has no pseudo-terminal to give.
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // The program's side, for ChildStreams; close_slave() once the program holds it.
    int slave_fd() const { return slave_fd_; }
    void close_slave();
    int master_fd() const { return master_fd_; }

    // What the program has written and the reader not yet taken; never blocks. Empty also once no
    // process holds the slave side any more.
    std::string read_available();
    // Types `bytes` as if at the program's keyboard; what the terminal cannot take at once waits for
    // the next call.
    void type(std::string_view bytes);

private:
    int master_fd_ = -1;
    int slave_fd_ = -1;
    std::string unsent_;
};

}  // namespace vx::platform
