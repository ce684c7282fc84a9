#include "backends/terminal/terminal_backend.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <stdexcept>
#include <system_error>

#include "host/audio/desktop_module_player.h"
#include "host/command/run_in_foreground.h"
#include "platform/platform.h"

namespace vx::platform {

namespace {

int milliseconds_until(std::uint64_t now_us, std::uint64_t until_us) {
    if (until_us <= now_us) return 0;
    // Rounded up: a wait of 0 ms before the deadline would spin.
    return static_cast<int>(std::min<std::uint64_t>((until_us - now_us + 999) / 1000, INT_MAX));
}

}  // namespace

TerminalBackend::TerminalBackend(int input_fd, int output_fd)
    : input_fd_(input_fd), output_fd_(output_fd), output_is_terminal_(isatty(output_fd) == 1) {
    if (isatty(input_fd_) == 1) raw_input_.emplace(input_fd_);
}

std::uint64_t TerminalBackend::now_us() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - clock_origin_)
            .count());
}

// ---- keys ------------------------------------------------------------------------------------------

void TerminalBackend::poll_input(Platform& pc, InputPoint point) {
    InputState& input = pc.input();
    // A terminal reports no key releases: a key is let go at the next look at the keyboard.
    if (pending_release_) {
        input.scan_code(*pending_release_);
        pending_release_.reset();
    }
    if (input_open_) read_available_keys(input);
    // The end of input stops the reader only where it waits for a key: one last key and the end of a
    // pipe come together, and the reader may look at the keyboard (at a retrace wait, as under load)
    // before it takes that key, or never need another.
    if (input_end_pending_ && point == InputPoint::key_read && input.bios_keys.empty()) input_ended(input);
}

void TerminalBackend::input_ended(InputState& input) {
    input_end_pending_ = false;
    // Said only when nothing else ends the reader already (a fatal error on its orderly way out).
    if (!raw_input_ && deferred_errors_.empty()) {
        report_error("RO#44.EXE: standard input ended; the reader's questions wait for keys, so it stops here");
    }
    raw_input_.reset();  // a terminal that hung up: nobody is left to tell
    input.request_close();
}

void TerminalBackend::read_available_keys(InputState& input) {
    std::vector<TerminalKey> keys;
    bool bytes_arrived = false;
    bool hung_up = false;
    for (;;) {
        pollfd ready{input_fd_, POLLIN, 0};
        const int polled = poll(&ready, 1, 0);
        if (polled < 0 && errno != EINTR) throw std::system_error(errno, std::generic_category(), "waiting for keys");
        if (polled <= 0) break;
        if ((ready.revents & POLLIN) == 0) {
            hung_up = true;  // POLLHUP or POLLERR without data: the terminal is gone
            break;
        }
        std::uint8_t buffer[256];
        const ssize_t got = read(input_fd_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got == 0 || (got < 0 && errno == EIO)) {
            hung_up = true;
            break;
        }
        if (got < 0) throw std::system_error(errno, std::generic_category(), "reading keys from the terminal");
        for (ssize_t i = 0; i < got; ++i) decoder_.feed(buffer[i], keys);
        bytes_arrived = true;
        if (static_cast<std::size_t>(got) < sizeof buffer) break;
    }
    if (decoder_.escape_pending()) {
        if (bytes_arrived) escape_deadline_us_ = now_us() + TerminalKeyDecoder::escape_timeout_us;
        else if (now_us() >= escape_deadline_us_) decoder_.expire_escape(keys);
    }
    for (const TerminalKey& key : keys) input.type_key(key.character, key.scan_code);
    if (!keys.empty() && keys.back().scan_code != 0) {
        pending_release_ = static_cast<std::uint8_t>(keys.back().scan_code | scan_release_bit);
    }
    // The session ended (an ssh connection dropped) or the piped input is used up: nobody can answer
    // any more, which the reader learns when it next waits for a key.
    if (hung_up) {
        input_open_ = false;
        input_end_pending_ = true;
    }
}

void TerminalBackend::wait_until(std::uint64_t deadline_us) {
    const std::uint64_t now = now_us();
    if (now >= deadline_us) return;
    if (!input_open_) {
        poll(nullptr, 0, milliseconds_until(now, deadline_us));  // a sleep that a signal ends early
        return;
    }
    const std::uint64_t until = decoder_.escape_pending() ? std::min(deadline_us, escape_deadline_us_) : deadline_us;
    pollfd ready{input_fd_, POLLIN, 0};
    poll(&ready, 1, milliseconds_until(now, until));
}

// ---- the screen ------------------------------------------------------------------------------------

void TerminalBackend::on_tick(Platform& pc) {
    if (!output_is_terminal_ || pc.vga().mode() != VideoMode::text_80x25) return;
    const TextScreen screen = TextScreen::of(pc.vga());
    if (!shown_ || *shown_ != screen) show(screen);
}

void TerminalBackend::show(const TextScreen& screen) {
    write_all(terminal_update(shown_ ? &*shown_ : nullptr, screen));
    shown_ = screen;
}

void TerminalBackend::on_shutdown(const Platform& pc) noexcept {
    if (pc.vga().mode() == VideoMode::text_80x25) {
        const TextScreen screen = TextScreen::of(pc.vga());
        try {
            if (!output_is_terminal_) write_all(plain_text(screen));
            else if (!shown_ || *shown_ != screen) show(screen);
        } catch (const std::exception&) {
            // The process is ending and its output is gone (a closed terminal): nothing is left to tell.
        }
    }
    // After the last screen, so that no redraw wipes the reason the reader ended.
    for (const std::string& line : deferred_errors_) std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    deferred_errors_.clear();
}

void TerminalBackend::report_error(std::string_view line) { deferred_errors_.emplace_back(line); }

void TerminalBackend::write_all(const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(output_fd_, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw std::system_error(errno, std::generic_category(), "writing the text screen");
        written += static_cast<std::size_t>(n);
    }
}

// ---- no display, no mouse ------------------------------------------------------------------------

DisplayInfo TerminalBackend::display_info() const { return {"none (text terminal)", 0, 0, 0}; }

void TerminalBackend::apply_display_choice(std::size_t index) {
    throw std::out_of_range("the text terminal has no display choice " + std::to_string(index));
}

// The program shares this terminal: the text screen is shown as it stands, then the terminal gets its
// own mode back for the program; afterwards keys are read raw again and the next frame redraws it all.
void TerminalBackend::run_command(Platform& pc, const std::vector<std::string>& argv) {
    on_tick(pc);
    const bool reading_keys = raw_input_.has_value();
    raw_input_.reset();
    const auto take_the_terminal_back = [&] {
        if (reading_keys) raw_input_.emplace(input_fd_);
        shown_.reset();
    };
    try {
        run_in_foreground(pc, argv, input_fd_);
    } catch (...) {
        take_the_terminal_back();
        throw;
    }
    take_the_terminal_back();
}

std::unique_ptr<ModulePlayer> TerminalBackend::make_module_player() { return make_desktop_module_player(); }

}  // namespace vx::platform
