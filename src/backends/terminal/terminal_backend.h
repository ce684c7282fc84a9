// The reader without a display: the text screen is the terminal. Text mode is shown on standard output
// (when it is a terminal: live, redrawing only what changed; otherwise the final screen as plain text
// when the program ends); keys are read from standard input, raw when it is a terminal, byte by byte
// as they come when it is a pipe or a file. When standard input ends (a file read to its end, a pipe
// closed, a terminal hung up) nobody can answer any more: that is a close request, and a message on
// standard error after the last screen says why the reader ended. There is no VGA, so the program's
// display check fails with its own message; there is no mouse.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "backends/terminal/raw_terminal.h"
#include "backends/terminal/terminal_keys.h"
#include "backends/terminal/terminal_screen.h"
#include "platform/backend.h"

namespace vx::platform {

class TerminalBackend final : public Backend {
public:
    // Works on file descriptors `input_fd` (keys) and `output_fd` (the screen).
    TerminalBackend(int input_fd, int output_fd);

    std::uint64_t now_us() override;
    void poll_input(Platform& pc, InputPoint point) override;
    void wait_until(std::uint64_t deadline_us) override;
    void on_tick(Platform& pc) override;
    void on_shutdown(const Platform& pc) noexcept override;

    bool has_display() const override { return false; }
    DisplayInfo display_info() const override;
    std::vector<std::string> display_choices() const override { return {}; }
    void apply_display_choice(std::size_t index) override;
    bool has_mouse() const override { return false; }
    void warp_pointer(int, int) override {}

    void run_command(Platform& pc, const std::vector<std::string>& argv) override;
    void report_error(std::string_view line) override;
    std::unique_ptr<ModulePlayer> make_module_player() override;

private:
    void read_available_keys(InputState& input);
    void show(const TextScreen& screen);
    void write_all(const std::string& bytes);
    void input_ended(InputState& input);

    int input_fd_;
    int output_fd_;
    bool output_is_terminal_;
    bool input_open_ = true;  // until standard input ends
    // Standard input ended and the reader has not yet been told: it is, at the next key read that
    // finds no key left, so that keys typed ahead and a run that needs no more keys go on.
    bool input_end_pending_ = false;
    // Set while keys are read from a terminal; gone when standard input is no terminal or has hung up.
    std::optional<RawTerminal> raw_input_;
    // Lines for standard error once the last screen is out, so that they are what the user sees last.
    std::vector<std::string> deferred_errors_;
    TerminalKeyDecoder decoder_;
    std::uint64_t escape_deadline_us_ = 0;
    std::optional<std::uint8_t> pending_release_;
    std::optional<TextScreen> shown_;
    std::chrono::steady_clock::time_point clock_origin_ = std::chrono::steady_clock::now();
};

}  // namespace vx::platform
