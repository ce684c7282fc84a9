// The headless backend: a virtual clock, input from a script, screenshots on request. Deterministic:
// the same script gives the same screenshots, trace and files.
//
// The script runs only at input points (a key read, a keyboard-port read, a mouse read): there the
// backend carries out commands until one that changes the input (a key, a move, a button, a click,
// Esc, close) or lets time pass (frames N), so a screenshot after a click shows the screen once the
// program has come back to wait for input. A mouse or port read that finds nothing new lets one frame
// pass on the virtual clock, as a real wait would.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "backends/headless/script.h"
#include "host/audio/virtual_audio.h"
#include "platform/backend.h"
#include "platform/vga/vga.h"

namespace vx::platform {

class HeadlessBackend : public Backend {
public:
    // Screenshots named in the script are written relative to `shot_folder`.
    explicit HeadlessBackend(Script script, std::filesystem::path shot_folder = ".");
    // For tests: a script from text.
    explicit HeadlessBackend(std::string_view script_text) : HeadlessBackend(Script::parse(script_text)) {}

    std::uint64_t now_us() override { return now_us_; }
    void poll_input(Platform& pc, InputPoint point) override;
    void wait_until(std::uint64_t deadline_us) override;
    void on_tick(Platform& pc) override;

    bool has_display() const override { return !script_.no_display; }
    DisplayInfo display_info() const override;
    std::vector<std::string> display_choices() const override;
    void apply_display_choice(std::size_t) override {}
    bool has_mouse() const override { return !script_.no_mouse; }
    void warp_pointer(int, int) override {}

    void run_command(Platform& pc, const std::vector<std::string>& argv) override;
    std::unique_ptr<ModulePlayer> make_module_player() override;

    // Writes the music as it plays, in virtual time, to a WAV file (before the Platform is made).
    void write_audio_to(const std::filesystem::path& wav_file) { audio_.write_wav_to(wav_file); }

    // Commands not yet carried out.
    std::size_t commands_left() const { return script_.commands.size() - next_command_; }

    // Called for every `shot` with the file name and what the display shows (tests may capture it).
    using ShotHandler = std::function<void(const std::filesystem::path&, const Frame&)>;
    void set_shot_handler(ShotHandler handler) { shot_handler_ = std::move(handler); }

private:
    enum class Click { none, pressed_unread, pressed_read };

    void take_shot(Platform& pc, const std::string& file);

    Script script_;
    std::filesystem::path shot_folder_;
    std::size_t next_command_ = 0;
    std::uint64_t now_us_ = 0;
    std::optional<std::uint64_t> frames_until_;
    std::optional<std::uint8_t> pending_key_release_;
    Click click_ = Click::none;
    std::uint64_t click_pressed_at_tick_ = 0;
    int click_line_ = 0;
    ShotHandler shot_handler_;
    // The module player renders here at every tick; the WAV file is completed when the backend goes.
    audio::VirtualAudio audio_;
};

}  // namespace vx::platform
