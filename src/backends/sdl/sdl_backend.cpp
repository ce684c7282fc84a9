#include "backends/sdl/sdl_backend.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <stdexcept>

#include "backends/sdl/graphics_clues.h"
#include "backends/sdl/pictures_folder.h"
#include "backends/sdl/sdl_keys.h"
#include "backends/sdl/window_sizes.h"
#include "backends/sdl/window_title.h"
#include "host/audio/desktop_module_player.h"
#include "host/command/run_on_text_screen.h"
#include "host/png/png_file.h"
#include "platform/platform.h"

namespace vx::platform {

namespace {

constexpr const char* window_title = "VORTAMELLIX #44";
// The longest a wait for input blocks at a time: a signal's close request is seen within it.
constexpr int longest_idle_wait_ms = 250;

std::uint16_t button_bit(std::uint8_t sdl_button) {
    switch (sdl_button) {
        case SDL_BUTTON_LEFT: return 1;
        case SDL_BUTTON_RIGHT: return 2;
        case SDL_BUTTON_MIDDLE: return 4;
        default: return 0;
    }
}

int refresh_rate_of_display(int display) {
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;  // unknown: the pacer assumes 60 Hz
    return mode.refresh_rate;
}

Size usable_size_of_first_display() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) throw DisplayUnavailable(sdl_failure("SDL display bounds"));
    return {usable.w, usable.h};
}

Size first_window_size(const SdlWindowOptions& options) {
    if (options.requested_size) {
        const Size usable = usable_size_of_first_display();
        const Size& size = *options.requested_size;
        if (!window_fits(size, usable)) {
            const Size largest = largest_window_that_fits(usable);
            throw WindowSizeRefused("a window of " + std::to_string(size.width) + "x" + std::to_string(size.height) +
                                    " does not fit this desktop; at most " + std::to_string(largest.width) + "x" +
                                    std::to_string(largest.height) + " fits (its usable " +
                                    std::to_string(usable.width) + "x" + std::to_string(usable.height) +
                                    ", with room for the window's frame)");
        }
        return size;
    }
    if (options.size) return *options.size;
    return initial_window_size(usable_size_of_first_display());
}

}  // namespace

SdlBackend::SdlBackend(SdlWindowOptions options)
    : requested_size_(options.requested_size),
      remembered_(options.remembered),
      passing_note_us_(options.passing_note_us),
      scaling_(options.scaling), pacer_(0) {
    const Size size = first_window_size(options);
    window_.reset(SDL_CreateWindow(window_title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                   size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) throw DisplayUnavailable(sdl_failure("SDL window"));
    SDL_SetWindowMinimumSize(window_.get(), smallest_window_size.width, smallest_window_size.height);
    render_path_ = choose_render_path(gather_graphics_clues(window_.get()));
    if (render_path_ == RenderPath::software) {
        // The window's own image (shared memory on X11), not a texture of an OpenGL context.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    } else {
        // Vsync where the driver honours it; the pacer keeps the rate where it does not.
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
    }
    if (!renderer_) throw DisplayUnavailable(sdl_failure("SDL renderer"));
    pacer_ = FramePacer(refresh_rate_of_display(display_index()));
    // The program draws its own pointer.
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
}

std::uint64_t SdlBackend::now_us() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - clock_origin_)
            .count());
}

// ---- time and frames -------------------------------------------------------------------------------

void SdlBackend::wait_until(std::uint64_t deadline_us) {
    const std::uint64_t now = now_us();
    if (now >= deadline_us) return;
    // Rounded up: a wait of 0 ms before the deadline would spin.
    const std::uint64_t ms = std::min<std::uint64_t>((deadline_us - now + 999) / 1000, INT_MAX);
    SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
    pump_due_ = true;
}

void SdlBackend::wait_for_input(const Platform& pc) {
    // A picture not yet shown is shown at the next tick first.
    if (redraw_needed_ || !shown_.current(pc.vga())) return;
    SDL_WaitEventTimeout(nullptr, longest_idle_wait_ms);
    // The wait takes one event from the display: the next look takes whatever came with it.
    pump_due_ = true;
}

void SdlBackend::on_tick(Platform& pc) {
    pump_due_ = true;
    expire_note(pc.vga());
    const std::uint64_t now = now_us();
    if (!pacer_.due(now)) return;
    const Vga& vga = pc.vga();
    if (!redraw_needed_ && !shown_.changed(vga)) return;
    present(vga);
    shown_.remember(vga);
    pacer_.presented(now);
    redraw_needed_ = false;
}

void SdlBackend::upload(const Frame& frame) {
    if (!texture_ || texture_size_ != Size{frame.width, frame.height}) {
        texture_.reset();
        texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                         frame.width, frame.height));
        if (!texture_) throw std::runtime_error(sdl_failure("SDL texture"));
        if (SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest) != 0) {
            throw std::runtime_error(sdl_failure("SDL texture scale mode"));
        }
        texture_size_ = {frame.width, frame.height};
    }
    // Frame pixels are 0xRRGGBB words, SDL's RGB888 (XRGB8888).
    if (SDL_UpdateTexture(texture_.get(), nullptr, frame.pixels.data(), frame.width * 4) != 0) {
        throw std::runtime_error(sdl_failure("SDL texture update"));
    }
}

SDL_Texture* SdlBackend::scaled_source(const PictureRect& picture) {
    const Size prescaled = prescaled_size(texture_size_, {picture.width, picture.height});
    const bool linear_step = prescaled != Size{picture.width, picture.height};
    if (scaling_ == PictureScaling::whole_number || !linear_step || !SDL_RenderTargetSupported(renderer_.get())) {
        return texture_.get();  // whole pixels, scaled by the nearest neighbour
    }
    if (prescaled == texture_size_) {
        // No whole-number step: the frame itself, linearly.
        if (SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeLinear) != 0) {
            throw std::runtime_error(sdl_failure("SDL texture scale mode"));
        }
        return texture_.get();
    }
    if (!prescaled_ || prescaled_size_ != prescaled) {
        // The old one goes first: at a desktop's size two of them would double the window's memory.
        prescaled_.reset();
        prescaled_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                           prescaled.width, prescaled.height));
        if (!prescaled_) throw std::runtime_error(sdl_failure("SDL pre-scale texture"));
        if (SDL_SetTextureScaleMode(prescaled_.get(), SDL_ScaleModeLinear) != 0) {
            throw std::runtime_error(sdl_failure("SDL texture scale mode"));
        }
        prescaled_size_ = prescaled;
    }
    if (SDL_SetRenderTarget(renderer_.get(), prescaled_.get()) != 0 ||
        SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr) != 0 ||
        SDL_SetRenderTarget(renderer_.get(), nullptr) != 0) {
        throw std::runtime_error(sdl_failure("SDL pre-scale"));
    }
    return prescaled_.get();
}

void SdlBackend::present(const Vga& vga) {
    vga.render_into(frame_);
    upload(frame_);
    const PictureRect picture = geometry().picture;
    // The texture's scale mode is nearest unless the fit's linear step needs it otherwise.
    if (SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest) != 0) {
        throw std::runtime_error(sdl_failure("SDL texture scale mode"));
    }
    SDL_Texture* source = scaled_source(picture);
    const SDL_Rect target{picture.x, picture.y, picture.width, picture.height};
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    if (SDL_RenderClear(renderer_.get()) != 0 || SDL_RenderCopy(renderer_.get(), source, nullptr, &target) != 0) {
        throw std::runtime_error(sdl_failure("SDL drawing"));
    }
    SDL_RenderPresent(renderer_.get());
    ++frames_presented_;
}

void SdlBackend::set_scaling(PictureScaling scaling) {
    scaling_ = scaling;
    redraw_needed_ = true;
}

PictureGeometry SdlBackend::geometry() const {
    Size window;
    Size drawable;
    SDL_GetWindowSize(window_.get(), &window.width, &window.height);
    if (SDL_GetRendererOutputSize(renderer_.get(), &drawable.width, &drawable.height) != 0) {
        throw std::runtime_error(sdl_failure("SDL renderer output size"));
    }
    return picture_geometry(window, drawable, scaling_);
}

// ---- input -----------------------------------------------------------------------------------------

void SdlBackend::poll_input(Platform& pc, InputPoint point) {
    InputState& input = pc.input();
    buttons_.before_look(input);
    if (pump_due_) {
        SDL_PumpEvents();
        pump_due_ = false;
    }
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) handle_event(pc, event);
    if (point == InputPoint::mouse_read) buttons_.seen_by_read();
}

void SdlBackend::handle_button(Platform& pc, const SDL_MouseButtonEvent& button) {
    const std::uint16_t bit = button_bit(button.button);
    if (bit == 0) return;
    const Point at = driver_position_of({button.x, button.y});
    if (button.type == SDL_MOUSEBUTTONDOWN) {
        buttons_.press(pc.input(), bit, at.x, at.y, button.timestamp);
    } else {
        // SDL stamps an event when it takes it from the display, once a frame: a click shorter than a
        // frame may straddle one such look, so its stamps lie up to a frame and a bit apart.
        const auto frame_ms = static_cast<std::uint64_t>(1000 / pc.vga().retrace_hz());
        buttons_.release(pc.input(), bit, at.x, at.y, button.timestamp, 2 * frame_ms);
    }
}

void SdlBackend::handle_event(Platform& pc, const SDL_Event& event) {
    InputState& input = pc.input();
    switch (event.type) {
        case SDL_QUIT: input.request_close(); break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: case SDL_WINDOWEVENT_EXPOSED: case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED: case SDL_WINDOWEVENT_MAXIMIZED:
                    redraw_needed_ = true;
                    break;
                case SDL_WINDOWEVENT_ENTER: {
                    // The pointer comes in: the drawn one follows it from where it enters.
                    pending_warp_.reset();
                    Point at;
                    SDL_GetMouseState(&at.x, &at.y);
                    const Point driver = driver_position_of(at);
                    pointer_ = {at, driver};
                    buttons_.move(input, driver.x, driver.y);
                    break;
                }
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    pacer_ = FramePacer(refresh_rate_of_display(display_index()));
                    redraw_needed_ = true;
                    break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
            own_key_text_pending_ = false;
            handle_key_down(pc, event.key);
            break;
        case SDL_KEYUP:
            if (const auto scan = set1_scan_code(event.key.keysym.scancode)) input.scan_code(*scan | scan_release_bit);
            break;
        case SDL_TEXTINPUT:
            if (own_key_text_pending_) {
                own_key_text_pending_ = false;
                break;
            }
            for (const std::uint8_t byte : code_page_bytes_of_text(event.text.text)) {
                input.type_key(byte, input.keyboard_port);
            }
            break;
        case SDL_MOUSEMOTION: handle_motion(input, event.motion); break;
        case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP: handle_button(pc, event.button); break;
        case SDL_MOUSEWHEEL: {
            // Positive: away from the user, whatever the system's "natural scrolling" setting.
            const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            if (notches != 0) input.wheel(notches);
            break;
        }
        default: break;
    }
}

void SdlBackend::handle_key_down(Platform& pc, const SDL_KeyboardEvent& key) {
    InputState& input = pc.input();
    const SDL_Keysym& keysym = key.keysym;
    const bool alt = (keysym.mod & KMOD_ALT) != 0;
    const bool ctrl = (keysym.mod & KMOD_CTRL) != 0;
    if ((keysym.sym == SDLK_F12 && !alt && !ctrl) || (keysym.sym == SDLK_F5 && ctrl)) {
        if (key.repeat == 0) save_screenshot(pc.vga());
        return;
    }
    // Ctrl+C: the page of text on screen to the clipboard, Ctrl+Shift+C all of it. Only while the
    // program shows such text; otherwise the key is the program's.
    if (ctrl && !alt && keysym.sym == SDLK_c && !pc.shown_text().page.empty()) {
        if (key.repeat == 0) {
            const bool whole = (keysym.mod & KMOD_SHIFT) != 0;
            const std::string& text = whole ? pc.shown_text().whole : pc.shown_text().page;
            if (SDL_SetClipboardText(text.c_str()) == 0) show_title_note(whole ? "the article copied" : "the page copied", true);
            else show_title_note(sdl_failure("nothing copied: SDL clipboard"), true);
        }
        own_key_text_pending_ = true;
        return;
    }
    if (alt && (keysym.sym == SDLK_RETURN || keysym.sym == SDLK_KP_ENTER)) {
        if (key.repeat == 0) set_fullscreen(!fullscreen());
        return;  // the window's own key: the program never sees it
    }
    if (alt && keysym.sym == SDLK_s) {
        if (key.repeat == 0) {
            set_scaling(scaling_ == PictureScaling::fit ? PictureScaling::whole_number : PictureScaling::fit);
            show_title_note(scaling_ == PictureScaling::fit ? "scaled to fit the window (Alt+S: whole-number scaling)"
                                                            : "whole-number scaling (Alt+S: fit the window)",
                            true);
        }
        own_key_text_pending_ = true;  // the text the letter may also type is the window's too
        return;
    }
    const std::optional<std::uint8_t> scan = set1_scan_code(keysym.scancode);
    const std::optional<std::uint8_t> character = bios_character(keysym.scancode, keysym.sym, keysym.mod);
    if (character) input.type_key(*character, scan.value_or(input.keyboard_port));
    else if (scan) input.scan_code(*scan);
}

void SdlBackend::handle_motion(InputState& input, const SDL_MouseMotionEvent& motion) {
    const Point at{motion.x, motion.y};
    if (pending_warp_ && *pending_warp_ == at) {
        // The echo of our own warp: the driver already holds the exact position.
        pending_warp_.reset();
        return;
    }
    const Point driver = driver_position_of(at);
    pointer_ = {at, driver};
    buttons_.move(input, driver.x, driver.y);
}

Point SdlBackend::driver_position_of(Point window_point) const {
    // Where the pointer last moved to (or was warped to) it has its exact driver position already.
    if (pointer_ && pointer_->window == window_point) return pointer_->driver;
    return window_to_driver(geometry(), window_point);
}

void SdlBackend::save_screenshot(const Vga& vga) {
    // What the monitor shows, one pixel a pixel, whatever the window's size.
    try {
        const std::filesystem::path folder = screenshot_folder(pictures_environment());
        std::filesystem::create_directories(folder);
        const std::filesystem::path path = new_screenshot_path(
            folder, std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
        const Frame frame = vga.render();
        write_png_rgb(path, frame.width, frame.height, frame.pixels);
        show_title_note("screenshot " + path.string(), true);
    } catch (const std::exception& error) {
        show_title_note(std::string("no screenshot: ") + error.what(), true);
    }
}

// A desktop user does not see standard error: the reason the reader ends is also shown in a message
// box over the window, before the window goes. VX_NO_MESSAGE_BOX (set to anything) leaves the box
// out, for unattended runs.
void SdlBackend::report_error(std::string_view line) {
    Backend::report_error(line);
    if (std::getenv("VX_NO_MESSAGE_BOX") != nullptr) return;
    std::string text(line);
    const std::string_view own_prefix = "RO#44.EXE: ";
    if (text.starts_with(own_prefix)) text.erase(0, own_prefix.size());
    if (!text.empty()) text.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
    text += ".\n\nThe reader ends here.";
    // Where no box can be shown (no message system) the line on standard error is all there is.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, std::string(window_title).c_str(), text.c_str(), window_.get());
}

void SdlBackend::show_note(std::string_view note) { show_title_note(note, graphics_shown_); }

void SdlBackend::show_title_note(std::string_view note, bool passing) {
    const std::string title = note.empty() ? std::string(window_title) : std::string(window_title) + " \u2014 " + std::string(note);
    set_window_title(window_.get(), title);
    if (passing && !note.empty()) note_ends_us_ = now_us() + passing_note_us_;
    else note_ends_us_.reset();
}

void SdlBackend::expire_note(const Vga& vga) {
    const bool graphics = vga.mode() == VideoMode::svga_640x480;
    const bool new_screen = (refresh_was_on_ && !vga.refresh_on()) || graphics != graphics_shown_;
    refresh_was_on_ = vga.refresh_on();
    graphics_shown_ = graphics;
    if (note_ends_us_ && (new_screen || now_us() >= *note_ends_us_)) show_title_note({}, false);
}

void SdlBackend::warp_pointer(int x, int y) {
    // Only a pointer over the window, while the window has the focus, is moved, and only to a place
    // inside it: the user's pointer elsewhere stays where the user left it.
    if (SDL_GetMouseFocus() != window_.get() || SDL_GetKeyboardFocus() != window_.get()) return;
    const PictureGeometry g = geometry();
    const Point at = driver_to_window(g, {x, y});
    if (at.x < 0 || at.y < 0 || at.x >= g.window.width || at.y >= g.window.height) return;
    pending_warp_ = at;
    pointer_ = {at, {x, y}};
    SDL_WarpMouseInWindow(window_.get(), at.x, at.y);
}

// ---- display set-up --------------------------------------------------------------------------------

int SdlBackend::display_index() const { return std::max(0, SDL_GetWindowDisplayIndex(window_.get())); }

SDL_DisplayMode SdlBackend::desktop_mode() const {
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(display_index(), &mode) != 0) {
        throw std::runtime_error(sdl_failure("SDL desktop display mode"));
    }
    return mode;
}

Size SdlBackend::desktop_size() const {
    const SDL_DisplayMode mode = desktop_mode();
    return {mode.w, mode.h};
}

DisplayInfo SdlBackend::display_info() const {
    const SDL_DisplayMode mode = desktop_mode();
    const char* driver = SDL_GetCurrentVideoDriver();
    return {driver != nullptr ? driver : "unknown", mode.w, mode.h, mode.refresh_rate};
}

Size SdlBackend::usable_size() const {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display_index(), &usable) != 0) return desktop_size();
    return {usable.w, usable.h};
}

std::vector<std::string> SdlBackend::display_choices() const {
    std::vector<std::string> labels;
    for (const Size size : window_sizes_that_fit(usable_size())) labels.push_back(window_size_label(size));
    labels.emplace_back("Fullscreen");
    return labels;
}

void SdlBackend::apply_display_choice(std::size_t index) {
    const std::vector<Size> sizes = window_sizes_that_fit(usable_size());
    if (index == sizes.size()) {
        set_fullscreen(true);
        return;
    }
    if (index > sizes.size()) throw std::out_of_range("no display choice " + std::to_string(index));
    set_fullscreen(false);
    Size size = requested_size_ ? *requested_size_ : sizes[index];
    if (!requested_size_ && remembered_ && remembered_->choice == window_size_label(sizes[index]) &&
        window_fits(remembered_->size, usable_size())) {
        size = remembered_->size;
    }
    SDL_SetWindowSize(window_.get(), size.width, size.height);
    SDL_SetWindowPosition(window_.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    redraw_needed_ = true;
}

bool SdlBackend::fullscreen() const { return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0; }

void SdlBackend::set_fullscreen(bool on) {
    if (on == fullscreen()) return;
    if (SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        throw std::runtime_error(sdl_failure(on ? "SDL fullscreen" : "SDL leaving fullscreen"));
    }
    redraw_needed_ = true;
}

// ---- the program's other services --------------------------------------------------------------

void SdlBackend::run_command(Platform& pc, const std::vector<std::string>& argv) { run_on_text_screen(pc, argv); }

std::unique_ptr<ModulePlayer> SdlBackend::make_module_player() { return make_desktop_module_player(); }

}  // namespace vx::platform
