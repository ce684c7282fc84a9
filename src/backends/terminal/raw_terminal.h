// The terminal on standard input in raw mode for as long as the object lives: bytes arrive as typed,
// not echoed, without line editing or CR translation. Ctrl+C still raises SIGINT (the platform's
// quit request, which ends through the program's orderly exit and so through this destructor);
// Ctrl+Z and Ctrl+\ are plain bytes, so no stop or core dump can leave the terminal raw.
#pragma once

#include <termios.h>

namespace vx::platform {

class RawTerminal {
public:
    // Throws std::system_error when `fd`'s settings cannot be read or changed.
    explicit RawTerminal(int fd);
    ~RawTerminal();
    RawTerminal(const RawTerminal&) = delete;
    RawTerminal& operator=(const RawTerminal&) = delete;

private:
    int fd_;
    termios saved_{};
};

}  // namespace vx::platform
