// What a backend supplies to the virtual PC: time, input, showing frames, the display set-up, the
// command interpreter and the module player's output. The SDL window, the terminal text screen and the
// scripted headless run each implement it; the virtual PC (platform.h) gives every call its meaning.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input.h"
#include "platform/module_player.h"
#include "platform/window_settings.h"

namespace vx::platform {

class Platform;

// What the display set-up reports before its menu.
struct DisplayInfo {
    std::string video_driver;
    int desktop_width = 0;
    int desktop_height = 0;
    int refresh_hz = 0;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Monotonic time in microseconds: real time, or the headless backend's virtual clock.
    virtual std::uint64_t now_us() = 0;
    // Moves whatever input has arrived into pc.input(). Called at every input point and while waiting.
    virtual void poll_input(Platform& pc, InputPoint point) = 0;
    // Blocks until `deadline_us` or until input arrives, whichever is first. Never spins.
    virtual void wait_until(std::uint64_t deadline_us) = 0;
    // The program waits for input, and until input arrives nothing it shows or times can change (its
    // screen is still, it polls only the mouse). A backend may block here until input arrives, once
    // what it shows is up to date; the retrace clock then resumes from the moment input came. The
    // default returns at once (the clock goes on ticking, as it must for a scripted run).
    virtual void wait_for_input(const Platform& pc) { (void)pc; }
    // One retrace tick has passed: show the frame if it changed, do per-frame work (audio, trace).
    virtual void on_tick(Platform& pc) = 0;

    // A display exists: the display-combination query finds a VGA.
    virtual bool has_display() const = 0;
    virtual DisplayInfo display_info() const = 0;
    // Labels of the display set-up's choices (window sizes, fullscreen), at most 22.
    virtual std::vector<std::string> display_choices() const = 0;
    virtual void apply_display_choice(std::size_t index) = 0;
    // Whether a mouse is there to be found by the driver's reset.
    virtual bool has_mouse() const = 0;
    // The program moved the pointer (driver units); a window backend moves the system pointer too.
    virtual void warp_pointer(int x, int y) = 0;

    // Runs `argv` (argv[0] a file in the current folder, started directly) with its output on the text
    // screen and keys as its input; returns when it has ended.
    virtual void run_command(Platform& pc, const std::vector<std::string>& argv) = 0;

    virtual std::unique_ptr<ModulePlayer> make_module_player() = 0;

    // A short note for the user beside the screen, never on it (a window shows it in its title); an
    // empty note takes it away.
    virtual void show_note(std::string_view note) { (void)note; }

    // How a window shows the picture now (the user may have switched it): remembered for the next
    // start. None for a backend without a window.
    virtual std::optional<PictureScaling> picture_scaling() const { return std::nullopt; }

    // The virtual PC is going away (the process is ending). A backend whose screen outlasts the process
    // (the terminal) shows the final text screen here: a message printed just before the exit is seen.
    virtual void on_shutdown(const Platform& pc) noexcept { (void)pc; }
    // One line that says why the program ends (a fatal error, the end of standard input), for
    // standard error. A backend whose screen outlasts the process holds it back until on_shutdown has
    // drawn the last screen, so that the line is the last thing the user sees.
    virtual void report_error(std::string_view line);
};

}  // namespace vx::platform
