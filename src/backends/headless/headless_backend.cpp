#include "backends/headless/headless_backend.h"

#include <stdexcept>

#include "host/audio/openmpt_module_player.h"
#include "host/command/run_on_text_screen.h"
#include "host/png/png_file.h"
#include "host/utf8_path.h"
#include "platform/platform.h"

namespace vx::platform {

HeadlessBackend::HeadlessBackend(Script script, std::filesystem::path shot_folder)
    : script_(std::move(script)), shot_folder_(std::move(shot_folder)) {}

DisplayInfo HeadlessBackend::display_info() const { return {"headless (virtual clock)", 640, 480, 60}; }

std::vector<std::string> HeadlessBackend::display_choices() const {
    return {"Window, 640x480", "Window, 1280x960", "Fullscreen"};
}

void HeadlessBackend::wait_until(std::uint64_t deadline_us) {
    if (deadline_us > now_us_) now_us_ = deadline_us;
}

void HeadlessBackend::on_tick(Platform&) { audio_.advance_to(now_us_); }

void HeadlessBackend::take_shot(Platform& pc, const std::string& file) {
    const Frame frame = pc.vga().render();
    const std::filesystem::path path = shot_folder_ / path_from_utf8(file);
    pc.trace_event("shot " + file);
    if (shot_handler_) {
        shot_handler_(path, frame);
    } else {
        write_png_rgb(path, frame.width, frame.height, frame.pixels);
    }
}

void HeadlessBackend::poll_input(Platform& pc, InputPoint point) {
    if (point == InputPoint::waiting) return;
    InputState& input = pc.input();

    // Finish what the previous command started before running the next one.
    if (pending_key_release_) {
        input.scan_code(*pending_key_release_);
        pending_key_release_.reset();
        return;
    }
    if (click_ == Click::pressed_unread) {
        if (point == InputPoint::mouse_read) {
            click_ = Click::pressed_read;
        } else if (pc.tick_count() - click_pressed_at_tick_ > stuck_command_frames) {
            throw ScriptStuck(script_.source_name + ":" + std::to_string(click_line_) + ": 'click' cannot complete: the " +
                              "reader has not read the mouse in " + std::to_string(stuck_command_frames) + " frames");
        }
        return;
    }
    if (click_ == Click::pressed_read) {
        input.set_buttons(input.buttons & ~1u);
        click_ = Click::none;
        return;
    }
    // A key's click completes before the next command, as a click does.
    if (pc.key_click_in_progress()) return;
    if (frames_until_) {
        if (pc.tick_count() < *frames_until_) return;
        frames_until_.reset();
    }

    while (next_command_ < script_.commands.size()) {
        const ScriptCommand& c = script_.commands[next_command_++];
        using Kind = ScriptCommand::Kind;
        switch (c.kind) {
            case Kind::shot: take_shot(pc, c.file); continue;
            case Kind::key:
                input.type_key(c.character, c.scan_code);
                pending_key_release_ = static_cast<std::uint8_t>(c.scan_code | scan_release_bit);
                return;
            case Kind::wheel_up: input.wheel(1); return;
            case Kind::wheel_down: input.wheel(-1); return;
            case Kind::esc_down: input.scan_code(scan_escape); return;
            case Kind::esc_up: input.scan_code(scan_escape | scan_release_bit); return;
            case Kind::move: input.move_pointer(c.x * 2, c.y * 2); return;
            case Kind::down: input.set_buttons(input.buttons | 1u); return;
            case Kind::up: input.set_buttons(input.buttons & ~1u); return;
            case Kind::right_down: input.set_buttons(input.buttons | 2u); return;
            case Kind::right_up: input.set_buttons(input.buttons & ~2u); return;
            case Kind::click:
                input.move_pointer(c.x * 2, c.y * 2);
                input.set_buttons(input.buttons | 1u);
                click_ = point == InputPoint::mouse_read ? Click::pressed_read : Click::pressed_unread;
                click_pressed_at_tick_ = pc.tick_count();
                click_line_ = c.line;
                return;
            case Kind::frames:
                frames_until_ = pc.tick_count() + static_cast<std::uint64_t>(c.x);
                return;
            case Kind::close: input.request_close(); return;
        }
    }
    throw ScriptEnded();
}

// The program runs in real time while the clock here is virtual: each script command waits until the
// program has settled after the last key typed, so that shots and traces come out the same every run.
void HeadlessBackend::run_command(Platform& pc, const std::vector<std::string>& argv) {
    run_on_text_screen(pc, argv, CommandPacing{.settle_quiet = std::chrono::milliseconds(150)});
}

std::unique_ptr<ModulePlayer> HeadlessBackend::make_module_player() {
    return std::make_unique<audio::OpenmptModulePlayer>(audio_.outputs());
}

}  // namespace vx::platform
