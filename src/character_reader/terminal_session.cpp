#include "character_reader/terminal_session.h"

#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace vx::character_reader {

namespace {

// Milliseconds that tell a lone Esc from the start of a key's escape sequence.
constexpr int escape_delay_ms = 25;
// The longest wait for a key: a SIGINT or SIGTERM that arrives just before a wait begins is seen
// after it at the latest (one that arrives during the wait ends it at once).
constexpr int key_wait_ms = 500;

// What terminfo says of the terminal `name`: nothing when it does not know it; else whether it can
// place its cursor anywhere (cup), which a full screen needs.
std::optional<bool> terminfo_cursor_addressing(const std::string& name) {
    int error = 0;
    TERMINAL* previous = cur_term;
    if (setupterm(name.c_str(), STDOUT_FILENO, &error) != OK) {
        set_curterm(previous);
        return std::nullopt;
    }
    const char* cup = tigetstr("cup");
    const bool addressing = cup != nullptr && cup != reinterpret_cast<char*>(-1);
    TERMINAL* probe = cur_term;
    set_curterm(previous);
    del_curterm(probe);
    return addressing;
}

bool terminfo_knows(const std::string& name) { return terminfo_cursor_addressing(name).has_value(); }

// A terminal that says it has true colour (COLORTERM, the convention of terminals and multiplexers)
// but is named by its 256-colour entry is taken by its "-direct" entry, where ncurses has RGB colours.
std::string terminal_type() {
    const char* term = std::getenv("TERM");
    std::string type = term != nullptr ? term : "";
    const char* colorterm = std::getenv("COLORTERM");
    const bool says_true_colour =
        colorterm != nullptr && (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0);
    if (!says_true_colour || type.empty() || type.find("direct") != std::string::npos) return type;
    std::string base = type;
    for (const char* suffix : {"-256color", "-88color", "-color"}) {
        const std::size_t at = base.rfind(suffix);
        if (at != std::string::npos && at + std::strlen(suffix) == base.size()) {
            base.erase(at);
            break;
        }
    }
    const std::string direct = base + "-direct";
    return terminfo_knows(direct) ? direct : type;
}

}  // namespace

TerminalSession::TerminalSession() {
    const std::string type = terminal_type();
    const std::string probed = type.empty() ? "unknown" : type;
    if (terminfo_cursor_addressing(probed) == false) {
        throw std::runtime_error("the terminal \"" + probed +
                                 "\" cannot place its cursor, which the full screen needs; --plain writes the issue as plain text");
    }
    screen_ = newterm(type.empty() ? nullptr : type.c_str(), stdout, stdin);
    if (screen_ == nullptr) throw std::runtime_error("the terminal \"" + type + "\" is not known to terminfo");
    set_term(screen_);
    cbreak();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    curs_set(0);
    set_escdelay(escape_delay_ms);
    timeout(key_wait_ms);
    mouseinterval(0);
    mousemask(BUTTON1_PRESSED | BUTTON4_PRESSED | BUTTON5_PRESSED, nullptr);
    if (has_colors()) {
        start_color();
        use_default_colors();
        if (COLORS >= 0x1000000) picture_colours_ = PictureColours::true_colour;
        else if (COLORS >= 256) picture_colours_ = PictureColours::palette_256;
    }
}

TerminalSession::~TerminalSession() {
    if (screen_ == nullptr) return;
    if (!suspended_) {
        mousemask(0, nullptr);
        endwin();
    }
    delscreen(screen_);
    std::fflush(stdout);
}

int TerminalSession::colours() const { return has_colors() ? COLORS : 0; }

int TerminalSession::text_pair(short foreground) const {
    if (!has_colors()) return 0;
    const int pair = alloc_pair(foreground, -1);
    return pair < 0 ? 0 : pair;
}

int TerminalSession::rgb_pair(Rgb foreground, Rgb background) const {
    int fg = 0, bg = 0;
    if (picture_colours_ == PictureColours::true_colour) {
        fg = direct_colour_number(foreground);
        bg = direct_colour_number(background);
    } else if (picture_colours_ == PictureColours::palette_256) {
        fg = palette_256_number(foreground);
        bg = palette_256_number(background);
    } else {
        return 0;
    }
    const int pair = alloc_pair(fg, bg);
    return pair < 0 ? 0 : pair;
}

void TerminalSession::forget_picture_pairs() {
    if (has_colors()) reset_color_pairs();
}

bool TerminalSession::input_ended() const {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, 0) <= 0) return false;  // nothing to read: the wait timed out
    if ((input.revents & (POLLNVAL | POLLERR | POLLHUP)) != 0 && (input.revents & POLLIN) == 0) return true;
    // Readable, and yet the terminal library read nothing: the end of a file or pipe, or a terminal
    // that hung up, unless a key came just now.
    int waiting = 0;
    return ioctl(STDIN_FILENO, FIONREAD, &waiting) != 0 || waiting == 0;
}

void TerminalSession::suspend() {
    def_prog_mode();
    mousemask(0, nullptr);
    endwin();
    std::fflush(stdout);
    suspended_ = true;
}

void TerminalSession::resume() {
    reset_prog_mode();
    mousemask(BUTTON1_PRESSED | BUTTON4_PRESSED | BUTTON5_PRESSED, nullptr);
    suspended_ = false;
    clear();
    refresh();
}

}  // namespace vx::character_reader
