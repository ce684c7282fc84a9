// The display's Screen on a platform in 640x480 whose input the test sets directly (no script), with
// its platform trace recorded, for the drawing routines of the display.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/screen.h"
#include "platform/backend.h"
#include "platform/null_module_player.h"
#include "platform/platform.h"

namespace vx::test {

// Time passes only when the platform waits; input is whatever the test put into pc.input().
class QuietBackend final : public platform::Backend {
public:
    std::uint64_t now_us() override { return now_; }
    void poll_input(platform::Platform&, platform::InputPoint) override {}
    void wait_until(std::uint64_t deadline_us) override { now_ = std::max(now_, deadline_us); }
    // Keeps the DAC as it stood at every retrace tick.
    void on_tick(platform::Platform& pc) override { dac_at_tick.push_back(pc.vga().dac()); }
    bool has_display() const override { return true; }
    platform::DisplayInfo display_info() const override { return {}; }
    std::vector<std::string> display_choices() const override { return {}; }
    void apply_display_choice(std::size_t) override {}
    bool has_mouse() const override { return true; }
    void warp_pointer(int, int) override {}
    void run_command(platform::Platform&, const std::vector<std::string>&) override {}
    std::unique_ptr<platform::ModulePlayer> make_module_player() override {
        return std::make_unique<platform::NullModulePlayer>();
    }

    std::vector<std::array<std::uint8_t, 768>> dac_at_tick;

private:
    std::uint64_t now_ = 0;
};

struct ScreenFixture {
    ScreenFixture() : pc(backend, &trace), display_screen(pc) {
        pc.set_display_mode(2);
        // The ranges the reader's mouse set-up gives: two driver units a screen pixel.
        pc.mouse_set_horizontal_range(0, display::mouse_range_right);
        pc.mouse_set_vertical_range(0, display::mouse_range_bottom);
    }

    display::Screen& s() { return display_screen; }
    std::uint8_t* screen() { return pc.vga().svga_screen(); }
    std::uint8_t pixel(int x, int y) { return screen()[y * 640 + x]; }
    // The pointer at screen pixel (x, y) with the given buttons.
    void mouse_at(int x, int y, std::uint16_t buttons = 0) {
        pc.input().move_pointer(2 * x, 2 * y);
        pc.input().set_buttons(buttons);
    }
    // The banks handed to the display kit since the last call.
    std::vector<std::string> bank_calls() {
        std::vector<std::string> calls;
        const auto events = trace.events();
        for (std::size_t i = events_seen; i < events.size(); ++i) {
            if (events[i].rfind("bank ", 0) == 0) calls.push_back(events[i]);
        }
        events_seen = events.size();
        return calls;
    }

    QuietBackend backend;
    platform::TraceRecorder trace;
    platform::Platform pc;
    display::Screen display_screen;
    std::size_t events_seen = 0;
};

}  // namespace vx::test
