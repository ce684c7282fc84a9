// The reader in a window (SDL2): the monitor's 4:3 picture in a resizable window, fitted (a
// whole-number pre-scale, then a linear step: sharp and filling the window) or at a whole-number scale
// with black bars; drawn by SDL's software renderer or an accelerated one, whichever the machine
// serves better (render_path.h). Keys and the mouse come from SDL's events; waiting blocks on the
// event queue, also past the next frame while the program waits for input and its screen is still.
//
// Frames: at each retrace tick the picture is presented if it changed and the display is ready for
// another frame (FramePacer); vsync is requested but not relied on. Input: key presses give set-1
// scan codes and BIOS characters (sdl_keys.h), typed text its code-page bytes, the pointer its
// position in driver units through the picture's rectangle (letterbox.h); a click shorter than a frame
// is held down until a mouse read has seen it, at the place it happened (button_presses.h). The
// window's own keys, never seen by the program: Alt+Enter toggles desktop fullscreen, Alt+S fit and
// whole-number scaling, F12 and Ctrl+F5 save a screenshot, Ctrl+C and Ctrl+Shift+C copy the page or all
// of the text the program shows (Platform::shown_text), while it shows some. Closing the window is a
// close request; the backend keeps working after it, for the program's orderly exit.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <optional>

#include "backends/sdl/frame_pacer.h"
#include "backends/sdl/letterbox.h"
#include "backends/sdl/render_path.h"
#include "backends/sdl/sdl_handles.h"
#include "platform/backend.h"
#include "platform/button_presses.h"
#include "platform/vga/shown_picture.h"
#include "platform/vga/vga.h"

namespace vx::platform {

struct SdlWindowOptions {
    // The window's first size in screen points; unset: the largest whole multiple of 640x480 that
    // fits the desktop.
    std::optional<Size> size;
    PictureScaling scaling = PictureScaling::fit;
    // A size asked for: the window opens at it and a window size of the display set-up gives way to
    // it. It must fit the desktop (window_sizes.h), or the constructor throws WindowSizeRefused.
    std::optional<Size> requested_size{};
    // Last time's size asked for and the display choice it answered (WindowSettings::remembered).
    std::optional<WindowSettings::Remembered> remembered{};
    // How long a note on what the user just did (a copy, a screenshot, a save, the scaling) stays in
    // the title, unless the next screen comes first.
    std::uint64_t passing_note_us = 4'000'000;
};

class SdlBackend final : public Backend {
public:
    // Opens the window. Throws DisplayUnavailable when SDL's video does not start or no window or
    // renderer can be made, WindowSizeRefused before any window when the size asked for does not fit.
    explicit SdlBackend(SdlWindowOptions options = {});
    ~SdlBackend() override = default;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    std::uint64_t now_us() override;
    void poll_input(Platform& pc, InputPoint point) override;
    void wait_until(std::uint64_t deadline_us) override;
    void wait_for_input(const Platform& pc) override;
    void on_tick(Platform& pc) override;

    bool has_display() const override { return true; }
    DisplayInfo display_info() const override;
    std::vector<std::string> display_choices() const override;
    void apply_display_choice(std::size_t index) override;
    bool has_mouse() const override { return true; }
    void warp_pointer(int x, int y) override;
    // A note given on the graphics screens passes (passing_note_us, or until the next screen); one
    // given on a text screen (last time's answer at a question) stays until it is replaced.
    void show_note(std::string_view note) override;
    void report_error(std::string_view line) override;

    void run_command(Platform& pc, const std::vector<std::string>& argv) override;
    std::unique_ptr<ModulePlayer> make_module_player() override;
    std::optional<PictureScaling> picture_scaling() const override { return scaling_; }

    // Where the picture is in the window now.
    PictureGeometry geometry() const;
    PictureScaling scaling() const { return scaling_; }
    void set_scaling(PictureScaling scaling);
    std::uint64_t frames_presented() const { return frames_presented_; }
    // The picture most recently presented, as rendered from the VGA.
    const Frame& last_presented_frame() const { return frame_; }
    SDL_Window* window() const { return window_.get(); }
    // Which renderer draws the window (render_path.h).
    RenderPath render_path() const { return render_path_; }

private:
    void handle_event(Platform& pc, const SDL_Event& event);
    void handle_key_down(Platform& pc, const SDL_KeyboardEvent& key);
    // F12 or Ctrl+F5: a PNG of what the screen shows, unscaled (pictures_folder.h); the title names it.
    void save_screenshot(const Vga& vga);
    void handle_motion(InputState& input, const SDL_MouseMotionEvent& motion);
    void handle_button(Platform& pc, const SDL_MouseButtonEvent& button);
    Point driver_position_of(Point window_point) const;
    void present(const Vga& vga);
    void upload(const Frame& frame);
    // The texture the picture is drawn from: the frame itself, or its whole-number pre-scale.
    SDL_Texture* scaled_source(const PictureRect& picture);
    int display_index() const;
    SDL_DisplayMode desktop_mode() const;
    Size desktop_size() const;
    // The desktop without its panels.
    Size usable_size() const;
    bool fullscreen() const;
    void set_fullscreen(bool on);

    void show_title_note(std::string_view note, bool passing);
    // A passing note goes when its time is up or a new screen begins (the screen blanked, the mode set).
    void expire_note(const Vga& vga);

    std::optional<Size> requested_size_;
    std::optional<WindowSettings::Remembered> remembered_;
    std::uint64_t passing_note_us_;
    std::optional<std::uint64_t> note_ends_us_;  // while a passing note is shown
    bool graphics_shown_ = false;
    bool refresh_was_on_ = true;
    SdlVideo video_;
    SdlWindowHandle window_;
    RenderPath render_path_ = RenderPath::accelerated;
    SdlRendererHandle renderer_;
    SdlTextureHandle texture_;
    Size texture_size_;
    PictureScaling scaling_;
    SdlTextureHandle prescaled_;
    Size prescaled_size_;
    Frame frame_;
    ShownPicture shown_;
    FramePacer pacer_;
    bool redraw_needed_ = true;
    // A key of the window's own that may also come as typed text, which the program must not get.
    bool own_key_text_pending_ = false;
    // SDL reads the display connection once a frame (and while waiting); in between, input points
    // take what has already arrived.
    bool pump_due_ = true;
    std::uint64_t frames_presented_ = 0;
    // Where the last warp put the system pointer: the motion event it causes carries no news.
    std::optional<Point> pending_warp_;
    // The pointer's last known place, in the window and in driver units.
    struct PointerPlace {
        Point window;
        Point driver;
    };
    std::optional<PointerPlace> pointer_;
    // Presses and releases as the mouse driver's reads see them (short clicks held, button_presses.h).
    ButtonPresses buttons_;
    std::chrono::steady_clock::time_point clock_origin_ = std::chrono::steady_clock::now();
};

}  // namespace vx::platform
