#include "host/command/pseudo_terminal.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace vx::platform {

namespace {

[[noreturn]] void fail(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

// The kernel's default line discipline, with the BIOS's Backspace (8) as the erase key and the size
// of the text screen.
void set_up_line_discipline(int slave_fd) {
    termios settings{};
    if (tcgetattr(slave_fd, &settings) < 0) fail("reading the pseudo-terminal's settings");
    settings.c_iflag |= ICRNL;
    settings.c_iflag &= ~static_cast<tcflag_t>(IUTF8);  // the program's bytes are code-page characters
    settings.c_oflag |= OPOST | ONLCR;
    settings.c_lflag |= ICANON | ECHO | ECHOE | ISIG;
    settings.c_cc[VERASE] = 8;
    if (tcsetattr(slave_fd, TCSANOW, &settings) < 0) fail("setting up the pseudo-terminal");
    winsize size{};
    size.ws_row = PseudoTerminal::rows;
    size.ws_col = PseudoTerminal::columns;
    if (ioctl(slave_fd, TIOCSWINSZ, &size) < 0) fail("setting the pseudo-terminal's size");
}

}  // namespace

PseudoTerminal::PseudoTerminal() {
    master_fd_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_fd_ < 0) fail("opening a pseudo-terminal");
    try {
        if (grantpt(master_fd_) < 0 || unlockpt(master_fd_) < 0) fail("unlocking the pseudo-terminal");
        char slave_name[128];
        if (ptsname_r(master_fd_, slave_name, sizeof slave_name) != 0) fail("naming the pseudo-terminal");
        slave_fd_ = open(slave_name, O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (slave_fd_ < 0) fail("opening the pseudo-terminal's slave side");
        set_up_line_discipline(slave_fd_);
        const int flags = fcntl(master_fd_, F_GETFL);
        if (flags < 0 || fcntl(master_fd_, F_SETFL, flags | O_NONBLOCK) < 0) fail("setting up the pseudo-terminal");
    } catch (...) {
        close_slave();
        close(master_fd_);
        throw;
    }
}

PseudoTerminal::~PseudoTerminal() {
    close_slave();
    close(master_fd_);
}

void PseudoTerminal::close_slave() {
    if (slave_fd_ >= 0) close(slave_fd_);
    slave_fd_ = -1;
}

std::string PseudoTerminal::read_available() {
    std::string taken;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(master_fd_, buffer, sizeof buffer);
        if (got > 0) {
            taken.append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        // EAGAIN: nothing more for now; EIO: nobody holds the slave side any more.
        if (got < 0 && errno != EAGAIN && errno != EIO) fail("reading the program's output");
        return taken;
    }
}

void PseudoTerminal::type(std::string_view bytes) {
    unsent_.append(bytes);
    while (!unsent_.empty()) {
        const ssize_t sent = write(master_fd_, unsent_.data(), unsent_.size());
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0 && (errno == EAGAIN || errno == EIO)) return;  // full, or the program has gone
        if (sent < 0) fail("typing to the program");
        unsent_.erase(0, static_cast<std::size_t>(sent));
    }
}

}  // namespace vx::platform
