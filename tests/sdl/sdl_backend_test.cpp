// The window backend itself, on SDL's dummy video driver (or whichever SDL_VIDEODRIVER names):
// presenting only changed frames, the letterboxed picture in the window, and input from SDL events.
#include "backends/sdl/sdl_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/platform.h"

namespace vx::platform {
namespace {

class SdlBackendTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);  // a developer's own choice of driver is kept
        try {
            backend_.emplace(SdlWindowOptions{Size{1000, 750}, PictureScaling::whole_number});
        } catch (const DisplayUnavailable& error) {
            GTEST_SKIP() << "no SDL video driver: " << error.what();
        }
        pc_.emplace(*backend_, nullptr);
    }

    // Waits retrace ticks until the backend has presented `count` more frames (or gives up).
    void present_frames(std::uint64_t count) {
        const std::uint64_t target = backend_->frames_presented() + count;
        for (int tick = 0; tick < 10 && backend_->frames_presented() < target; ++tick) pc_->wait_retrace();
    }

    void push(SDL_Event event) {
        event.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    void push_key(Uint32 type, SDL_Scancode scancode, SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.scancode = scancode;
        event.key.keysym.sym = key;
        event.key.keysym.mod = modifiers;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        push(event);
    }
    void push_text(const char* utf8) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        SDL_strlcpy(event.text.text, utf8, sizeof event.text.text);
        push(event);
    }
    void push_motion(int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        push(event);
    }
    void push_button(Uint32 type, Uint8 button) {
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        push(event);
    }
    // A left-button event at window point (x, y) that happened at `time_ms` (SDL's clock).
    void queue_left_button(Uint32 type, int x, int y, Uint32 time_ms) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        event.button.timestamp = time_ms;
        ASSERT_EQ(SDL_PeepEvents(&event, 1, SDL_ADDEVENT, 0, 0), 1) << SDL_GetError();
    }
    void queue_motion(int x, int y, Uint32 time_ms) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        event.motion.timestamp = time_ms;
        ASSERT_EQ(SDL_PeepEvents(&event, 1, SDL_ADDEVENT, 0, 0), 1) << SDL_GetError();
    }

    std::optional<SdlBackend> backend_;
    std::optional<Platform> pc_;
};

// Colour of the window's pixel (x, y) as last presented, where the renderer draws into the window's
// surface (the software renderer, which is what the dummy driver has).
std::optional<std::uint32_t> window_pixel(SDL_Window* window, int x, int y) {
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    SDL_RendererInfo info{};
    if (renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name) != "software") {
        return std::nullopt;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr || SDL_LockSurface(surface) != 0) return std::nullopt;
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    std::uint32_t raw = 0;
    SDL_memcpy(&raw, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
    SDL_UnlockSurface(surface);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(raw, surface->format, &r, &g, &b);
    return (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
}

void set_dac(Platform& pc, std::uint8_t index, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    pc.dac_set_write_index(index);
    pc.dac_write(r);
    pc.dac_write(g);
    pc.dac_write(b);
}

TEST_F(SdlBackendTest, PresentsChangedFramesOnlyLetterboxedInTheWindow) {
    pc_->set_display_mode(2);
    set_dac(*pc_, 1, 63, 0, 0);
    set_dac(*pc_, 2, 0, 63, 0);
    Vga& vga = pc_->vga();
    vga.svga_screen()[0] = 1;                               // top-left pixel red
    vga.svga_screen()[Vga::svga_screen_bytes - 1] = 2;      // bottom-right pixel green
    present_frames(1);
    ASSERT_GE(backend_->frames_presented(), 1u);
    EXPECT_EQ(backend_->last_presented_frame(), vga.render());

    // Nothing changed: ticks pass, nothing is presented.
    const std::uint64_t presented = backend_->frames_presented();
    for (int tick = 0; tick < 5; ++tick) pc_->wait_retrace();
    EXPECT_EQ(backend_->frames_presented(), presented);

    // A 1000x750 window shows the picture at scale 1 at (180, 135), black bars around it.
    if (const auto corner = window_pixel(backend_->window(), 180, 135)) {
        EXPECT_EQ(*corner, 0xFF0000u);
        EXPECT_EQ(window_pixel(backend_->window(), 819, 614), 0x00FF00u);
        EXPECT_EQ(window_pixel(backend_->window(), 179, 135), 0x000000u);
        EXPECT_EQ(window_pixel(backend_->window(), 820, 614), 0x000000u);
        EXPECT_EQ(window_pixel(backend_->window(), 181, 135), 0x000000u);  // pixel 1 is colour 0: sharp
    }

    vga.svga_screen()[1] = 2;
    present_frames(1);
    EXPECT_EQ(backend_->frames_presented(), presented + 1);
    EXPECT_EQ(backend_->last_presented_frame(), vga.render());
}

// Fit scaling fills the 1000x750 window with the picture, through a linear step (here straight from
// the 640x480 frame); Alt+S switches between it and whole-number scaling, and is no key.
TEST_F(SdlBackendTest, FitScalingFillsTheWindowAndAltSTogglesIt) {
    pc_->set_display_mode(2);
    set_dac(*pc_, 1, 63, 0, 0);
    set_dac(*pc_, 2, 0, 63, 0);
    Vga& vga = pc_->vga();
    for (std::size_t i = 0; i < Vga::svga_screen_bytes; ++i) vga.svga_screen()[i] = (i % 640) < 320 ? 1 : 2;
    push_key(SDL_KEYDOWN, SDL_SCANCODE_S, SDLK_s, KMOD_LALT);
    push_text("s");
    backend_->poll_input(*pc_, InputPoint::waiting);
    EXPECT_EQ(backend_->scaling(), PictureScaling::fit);
    EXPECT_TRUE(pc_->input().bios_keys.empty());
    EXPECT_EQ(backend_->geometry().picture, (PictureRect{0, 0, 1000, 750}));
    present_frames(1);
    if (window_pixel(backend_->window(), 0, 0)) {
        EXPECT_EQ(window_pixel(backend_->window(), 0, 0), 0xFF0000u);
        EXPECT_EQ(window_pixel(backend_->window(), 999, 749), 0x00FF00u);
        EXPECT_EQ(window_pixel(backend_->window(), 480, 375), 0xFF0000u);
        EXPECT_EQ(window_pixel(backend_->window(), 520, 375), 0x00FF00u);
    }
    pc_->mouse_reset();
    pc_->mouse_set_horizontal_range(0, 1247);
    push_motion(500, 375);
    EXPECT_EQ(pc_->mouse_read().x, 640);

    push_key(SDL_KEYDOWN, SDL_SCANCODE_S, SDLK_s, KMOD_LALT);
    backend_->poll_input(*pc_, InputPoint::waiting);
    EXPECT_EQ(backend_->scaling(), PictureScaling::whole_number);
    EXPECT_EQ(backend_->geometry().picture, (PictureRect{180, 135, 640, 480}));
    // A plain s is the program's key again.
    push_key(SDL_KEYDOWN, SDL_SCANCODE_S, SDLK_s);
    push_text("s");
    EXPECT_EQ(pc_->bios_read_key(), 's');
}

TEST_F(SdlBackendTest, PointerAndButtonsInDriverUnitsThroughThePicture) {
    pc_->mouse_reset();
    pc_->mouse_set_horizontal_range(0, 1247);
    pc_->mouse_set_vertical_range(0, 944);
    const struct {
        Point window;
        int driver_x;
        int driver_y;
    } moves[] = {
        {{500, 375}, 640, 480},   // the picture's centre
        {{100, 300}, 0, 330},     // the left bar: held at the range's left end
        {{950, 700}, 1247, 944},  // beyond the picture's bottom-right: held at the ranges' ends
    };
    for (const auto& m : moves) {
        push_motion(m.window.x, m.window.y);
        const MouseState state = pc_->mouse_read();
        EXPECT_EQ(state.x, m.driver_x) << m.window.x << "," << m.window.y;
        EXPECT_EQ(state.y, m.driver_y) << m.window.x << "," << m.window.y;
    }
    push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    EXPECT_EQ(pc_->mouse_read().buttons, 1);
    push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
    EXPECT_EQ(pc_->mouse_read().buttons, 3);
    push_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    EXPECT_EQ(pc_->mouse_read().buttons, 2);
    push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE);
    push_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT);
    EXPECT_EQ(pc_->mouse_read().buttons, 4);
}

TEST_F(SdlBackendTest, AClickShorterThanAFrameIsSeenByOneRead) {
    pc_->mouse_reset();
    push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    push_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    pc_->wait_retrace();  // both arrive while the program is not reading the mouse
    EXPECT_EQ(pc_->mouse_read().buttons, 1);
    EXPECT_EQ(pc_->mouse_read().buttons, 0);
}

// A click while the program does not read the mouse (a fade): press, release and a move on arrive
// together. A click shorter than a frame is seen by the next read where it happened, and its release
// with the pointer where it went; a longer press that no read saw is not reported. SDL's event times
// are those of its looks at the display, once a frame: a quick click may be stamped a frame apart.
TEST_F(SdlBackendTest, AClickBetweenReadsIsReportedWhereItHappenedOnlyWhenShorterThanAFrame) {
    pc_->mouse_reset();
    pc_->mouse_set_horizontal_range(0, 1247);
    pc_->mouse_set_vertical_range(0, 944);
    pc_->set_display_mode(2);  // 60 Hz: a frame is 16 ms
    const struct {
        const char* click;
        Uint32 held_ms;
        bool seen;
    } cases[] = {{"a tap", 0, true}, {"a quick click", 15, true},
                 {"a quick click that straddles one look at the display", 20, true},
                 {"a press of two frames", 34, false}, {"a press of half a second", 500, false}};
    for (const auto& c : cases) {
        push_motion(200, 200);  // the picture's (20, 65): driver (40, 130)
        pc_->mouse_read();
        const Uint32 t = SDL_GetTicks();
        queue_left_button(SDL_MOUSEBUTTONDOWN, 500, 375, t);  // the picture's centre
        queue_motion(819, 614, t + c.held_ms / 2);              // its bottom-right pixel
        queue_left_button(SDL_MOUSEBUTTONUP, 819, 614, t + c.held_ms);
        for (int tick = 0; tick < 3; ++tick) pc_->wait_retrace();  // a fade: no mouse read
        const MouseState first = pc_->mouse_read();
        const MouseState second = pc_->mouse_read();
        if (c.seen) {
            EXPECT_EQ(first.buttons, 1) << c.click;
            EXPECT_EQ(first.x, 640) << c.click;
            EXPECT_EQ(first.y, 480) << c.click;
        } else {
            EXPECT_EQ(first.buttons, 0) << c.click;
        }
        EXPECT_EQ(second.buttons, 0) << c.click;
        EXPECT_EQ(second.x, 1247) << c.click;  // (1278, 958) held at the ranges' ends
        EXPECT_EQ(second.y, 944) << c.click;
    }
}

// Ctrl+C copies the page of text the program shows, Ctrl+Shift+C all of it; with no text shown the
// key is the program's.
TEST_F(SdlBackendTest, CtrlCCopiesTheShownTextAsUtf8) {
    pc_->set_shown_text("Első oldal\n", "Első oldal\nMásodik oldal\n");
    push_key(SDL_KEYDOWN, SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL);
    backend_->poll_input(*pc_, InputPoint::waiting);
    char* copied = SDL_GetClipboardText();
    EXPECT_STREQ(copied, "Első oldal\n");
    SDL_free(copied);
    push_key(SDL_KEYDOWN, SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL | KMOD_LSHIFT);
    backend_->poll_input(*pc_, InputPoint::waiting);
    copied = SDL_GetClipboardText();
    EXPECT_STREQ(copied, "Első oldal\nMásodik oldal\n");
    SDL_free(copied);
    EXPECT_TRUE(pc_->input().bios_keys.empty());

    pc_->set_shown_text({}, {});
    push_key(SDL_KEYDOWN, SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL);
    backend_->poll_input(*pc_, InputPoint::waiting);
    EXPECT_FALSE(pc_->input().bios_keys.empty());
}

// A note on what the user just did passes: after its time, or at once when the next screen begins.
// Last time's answer at a question (a text screen) stays while the question is asked. Alt+S says
// which scaling it chose.
TEST_F(SdlBackendTest, ANoteInTheTitlePassesAndAltSGivesOne) {
    pc_.reset();
    SdlWindowOptions options{Size{1000, 750}, PictureScaling::whole_number};
    options.passing_note_us = 150'000;
    backend_.emplace(options);
    pc_.emplace(*backend_, nullptr);
    const auto title = [&] { return std::string(SDL_GetWindowTitle(backend_->window())); };
    const auto after = [&](int milliseconds) {
        SDL_Delay(static_cast<Uint32>(milliseconds));
        pc_->wait_retrace();
        pc_->wait_retrace();
    };

    backend_->show_note("Enter: N, as last time");
    after(300);
    EXPECT_EQ(title(), "VORTAMELLIX #44 \u2014 Enter: N, as last time");

    pc_->set_display_mode(2);
    pc_->set_shown_text("Első oldal\n", "Első oldal\n");
    after(0);
    push_key(SDL_KEYDOWN, SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL);
    backend_->poll_input(*pc_, InputPoint::waiting);
    EXPECT_EQ(title(), "VORTAMELLIX #44 \u2014 the page copied");
    after(300);
    EXPECT_EQ(title(), "VORTAMELLIX #44");

    backend_->show_note("VX44TEXT.002 saved in /somewhere");
    after(0);
    EXPECT_EQ(title(), "VORTAMELLIX #44 \u2014 VX44TEXT.002 saved in /somewhere");
    pc_->set_refresh(false);  // the next screen begins
    after(0);
    EXPECT_EQ(title(), "VORTAMELLIX #44");
    pc_->set_refresh(true);

    push_key(SDL_KEYDOWN, SDL_SCANCODE_S, SDLK_s, KMOD_LALT);
    backend_->poll_input(*pc_, InputPoint::waiting);
    EXPECT_EQ(title(), "VORTAMELLIX #44 \u2014 scaled to fit the window (Alt+S: whole-number scaling)");
    push_key(SDL_KEYDOWN, SDL_SCANCODE_S, SDLK_s, KMOD_LALT);
    backend_->poll_input(*pc_, InputPoint::waiting);
    EXPECT_EQ(title(), "VORTAMELLIX #44 \u2014 whole-number scaling (Alt+S: fit the window)");
    after(300);
    EXPECT_EQ(title(), "VORTAMELLIX #44");
}

// When the pointer comes into the window the drawn one follows it from where it entered, also where
// a warp of the program's is still waiting for its echo.
TEST_F(SdlBackendTest, ThePointerComingInIsFollowedFromWhereItEnters) {
    pc_->mouse_reset();
    pc_->mouse_set_horizontal_range(0, 1247);
    pc_->mouse_set_vertical_range(0, 944);
    pc_->mouse_read();
    SDL_WarpMouseInWindow(backend_->window(), 819, 614);  // SDL's own idea of the pointer
    SDL_FlushEvent(SDL_MOUSEMOTION);
    SDL_Event enter{};
    enter.type = SDL_WINDOWEVENT;
    enter.window.event = SDL_WINDOWEVENT_ENTER;
    enter.window.windowID = SDL_GetWindowID(backend_->window());
    push(enter);
    const MouseState state = pc_->mouse_read();
    EXPECT_EQ(state.x, 1247);  // (1278, 958), held at the ranges' ends
    EXPECT_EQ(state.y, 944);
}

TEST_F(SdlBackendTest, KeysGiveBiosCharactersAndScanCodes) {
    push_key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    EXPECT_EQ(pc_->read_keyboard_port(), 0x01);
    push_key(SDL_KEYUP, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    EXPECT_EQ(pc_->read_keyboard_port(), 0x81);
    EXPECT_EQ(pc_->bios_read_key(), 27);

    // A printable key: its press sets the port, its text event types the one character.
    push_key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a);
    push_text("a");
    push_key(SDL_KEYUP, SDL_SCANCODE_A, SDLK_a);
    EXPECT_EQ(pc_->bios_read_key(), 'a');
    push_text("é");
    push_key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN);
    EXPECT_EQ(pc_->bios_read_key(), 0x82);
    EXPECT_EQ(pc_->bios_read_key(), 13);
    EXPECT_TRUE(pc_->input().bios_keys.empty());
    EXPECT_EQ(pc_->read_keyboard_port(), 0x1C);
}

TEST_F(SdlBackendTest, AltEnterTogglesFullscreenAndIsNoKey) {
    push_key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);
    backend_->poll_input(*pc_, InputPoint::waiting);
    EXPECT_NE(SDL_GetWindowFlags(backend_->window()) & SDL_WINDOW_FULLSCREEN, 0u);
    push_key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);
    backend_->poll_input(*pc_, InputPoint::waiting);
    EXPECT_EQ(SDL_GetWindowFlags(backend_->window()) & SDL_WINDOW_FULLSCREEN, 0u);
    EXPECT_TRUE(pc_->input().bios_keys.empty());
}

TEST_F(SdlBackendTest, DisplayChoicesFitTheDesktopAndApply) {
    const DisplayInfo info = backend_->display_info();
    EXPECT_FALSE(info.video_driver.empty());
    const std::vector<std::string> choices = backend_->display_choices();
    ASSERT_FALSE(choices.empty());
    EXPECT_EQ(choices.back(), "Fullscreen");
    EXPECT_EQ(choices.front(), "Window, 640x480");
    backend_->apply_display_choice(0);
    int width = 0, height = 0;
    SDL_GetWindowSize(backend_->window(), &width, &height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    EXPECT_THROW(backend_->apply_display_choice(choices.size()), std::out_of_range);
}

TEST_F(SdlBackendTest, ClosingTheWindowIsOneCloseRequestAndTheBackendKeepsWorking) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_THROW(pc_->mouse_read(), CloseRequested);
    // The orderly exit still fades and shows its frames.
    pc_->set_display_mode(2);
    const std::uint64_t presented = backend_->frames_presented();
    present_frames(1);
    EXPECT_EQ(backend_->frames_presented(), presented + 1);
    EXPECT_NO_THROW(pc_->mouse_read());
}

}  // namespace
}  // namespace vx::platform
