// The reader in a web page: the monitor's picture on a <canvas>, the page's keyboard and pointer as the
// PC's, sound through the page's audio worklet. The program runs unchanged on the page's one thread:
// every wait yields to the browser (Asyncify), which delivers events and runs the audio pump meanwhile.
//
// The page (page.js) hands events in through the functions of web_exports.cpp: key presses with their
// DOM key code and character, pointer positions already in mouse-driver units (the page knows where the
// letterboxed canvas is), button presses and releases. They wait in a queue until the program's next
// read takes them, in order, at most one press or release at a time: a click (a tap on a touch screen is
// a press and a release in one moment) is seen down where it happened, then up. The backend counts what it has taken, so that a test can wait for its own events
// before it looks.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "backends/web/web_audio.h"
#include "backends/web/web_keys.h"
#include "platform/backend.h"
#include "platform/button_presses.h"
#include "platform/trace.h"
#include "platform/vga/shown_picture.h"
#include "platform/vga/vga.h"

namespace vx::platform::web {

struct PageEvent {
    enum class Kind { key_down, key_up, pointer, button_down, button_up, wheel, close };
    Kind kind;
    std::string code;      // keys: KeyboardEvent.code
    std::string key;       // key_down: KeyboardEvent.key
    KeyModifiers modifiers{};
    int x = 0;             // pointer and buttons: where, in driver units
    int y = 0;
    int button = 0;        // buttons: 1 left, 2 right, 4 middle
    std::uint64_t time_ms = 0;  // buttons: the event's time on the page's clock
    int notches = 0;       // wheel: away from the user (up) positive, towards the user negative
};

class WebBackend final : public Backend, public TraceSink {
public:
    WebBackend();
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    // The backend the page's events go to (the one made last and not yet destroyed), or null.
    static WebBackend* current();

    void queue(PageEvent event);
    std::uint64_t events_queued() const { return events_queued_; }
    std::uint64_t events_taken() const { return events_taken_; }
    std::uint64_t frames_presented() const { return frames_presented_; }
    // Reads in a row that found no new input, with no new picture shown since: the program waits.
    std::uint64_t quiet_reads() const { return quiet_reads_; }
    WebAudio& audio() { return audio_; }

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
    // A page cannot move the system pointer: the drawn cursor goes where the program put it, and back
    // to the real pointer when that moves.
    void warp_pointer(int, int) override {}

    // A page cannot start a program: the text screen says so, and the file is offered as a download.
    void run_command(Platform& pc, const std::vector<std::string>& argv) override;
    std::unique_ptr<ModulePlayer> make_module_player() override;

    // The trace: files the program creates are offered as downloads once they are complete; why a
    // program could not start goes to the page's status line as well.
    void line(std::uint64_t frame, std::string_view event) override;

private:
    void take(Platform& pc, const PageEvent& event);
    void present();
    void tell_screen_text(const Platform& pc);
    void offer_finished_files();

    std::deque<PageEvent> events_;
    std::uint64_t events_queued_ = 0;
    std::uint64_t events_taken_ = 0;
    std::uint64_t quiet_reads_ = 0;
    std::uint64_t frames_presented_ = 0;
    Frame frame_;
    Frame shown_frame_;
    std::vector<std::uint8_t> rgba_;
    // The VGA's write generation when the canvas was last brought up to date.
    std::optional<std::uint64_t> shown_generation_;
    WebAudio audio_;
    std::vector<std::string> files_being_written_;
    ButtonPresses buttons_;
    std::string screen_text_;  // the text twin last told to the page (JSON)
};

// The program has ended with `exit_code`: the page says so (and what went wrong, after a fatal error).
void tell_page_ended(int exit_code);

}  // namespace vx::platform::web
