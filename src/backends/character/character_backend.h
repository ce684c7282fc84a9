// The platform under the character reader: no VGA and no mouse driver (the terminal library has the
// screen, the keys and the mouse), real time, the attached program run in the foreground of the
// reader's terminal, and the module player of the desktop when music is asked for.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "platform/backend.h"

namespace vx::character_reader {

class CharacterBackend final : public platform::Backend {
public:
    explicit CharacterBackend(bool music) : music_(music) {}

    std::uint64_t now_us() override;
    void poll_input(platform::Platform&, platform::InputPoint) override {}
    void wait_until(std::uint64_t deadline_us) override;
    void on_tick(platform::Platform&) override {}

    bool has_display() const override { return false; }
    platform::DisplayInfo display_info() const override { return {}; }
    std::vector<std::string> display_choices() const override { return {}; }
    void apply_display_choice(std::size_t) override {}
    bool has_mouse() const override { return false; }
    void warp_pointer(int, int) override {}

    // The caller has ended the terminal library's screen first. A program that cannot be started is
    // not written to the text screen (nobody sees it here) but kept for the caller to show.
    void run_command(platform::Platform& pc, const std::vector<std::string>& argv) override;
    // "Cannot start NAME: reason" when the last program run could not be started.
    const std::optional<std::string>& start_failure() const { return start_failure_; }
    std::unique_ptr<platform::ModulePlayer> make_module_player() override;

private:
    bool music_;
    std::optional<std::string> start_failure_;
    std::chrono::steady_clock::time_point origin_ = std::chrono::steady_clock::now();
};

}  // namespace vx::character_reader
