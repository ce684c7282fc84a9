#include "backends/web/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "backends/web/web_screen_text.h"
#include "host/audio/openmpt_module_player.h"
#include "host/command/start_failure.h"
#include "platform/platform.h"

// The page's side (page.js): Module.vxPage.
EM_JS(void, vx_page_present, (const std::uint8_t* rgba, int width, int height), {
    Module.vxPage.present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});
EM_JS(void, vx_page_offer_file, (const char* name, const std::uint8_t* bytes, int size), {
    Module.vxPage.offerFile(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size));
});
EM_JS(void, vx_page_fullscreen, (), { Module.vxPage.fullscreen(); });
EM_JS(void, vx_page_notice, (const char* text), { Module.vxPage.notice(UTF8ToString(text)); });
// Yields to the page for `ms` milliseconds, or until the page has an event for the program. A page
// that has given up this program (another issue was opened) never resumes it.
EM_JS(void, vx_page_sleep, (int ms), {
    Asyncify.handleSleep(function(wakeUp) { Module.vxPage.sleep(ms, wakeUp); });
});
EM_JS(void, vx_page_screen_text, (const char* json), { Module.vxPage.screenText(UTF8ToString(json)); });
EM_JS(void, vx_page_ended, (int code), { Module.vxPage.ended(code); });
EM_JS(int, vx_page_screen_width, (), { return Module.vxPage.screenWidth(); });
EM_JS(int, vx_page_screen_height, (), { return Module.vxPage.screenHeight(); });

namespace vx::platform::web {

namespace {

WebBackend* current_backend = nullptr;

// While the screen is still and only the mouse is polled the program sleeps until the page has an
// event for it; it looks again after this long all the same.
constexpr int longest_idle_wait_ms = 250;

// The three modules are written at every start; they are the issue's own, not the reader's output.
bool is_offered(const std::string& name) {
    return !(name.size() > 4 && name.compare(name.size() - 4, 4, ".MOD") == 0);
}

std::vector<std::uint8_t> file_bytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    if (!in) throw std::runtime_error(name + ": cannot be read back to offer it");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void offer_file(const std::string& name) {
    const std::vector<std::uint8_t> bytes = file_bytes(name);
    vx_page_offer_file(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace

void tell_page_ended(int exit_code) { vx_page_ended(exit_code); }

WebBackend::WebBackend() { current_backend = this; }

WebBackend::~WebBackend() {
    if (current_backend == this) current_backend = nullptr;
}

WebBackend* WebBackend::current() { return current_backend; }

void WebBackend::queue(PageEvent event) {
    events_.push_back(std::move(event));
    ++events_queued_;
}

std::uint64_t WebBackend::now_us() { return static_cast<std::uint64_t>(emscripten_get_now() * 1000.0); }

// ---- time and frames -------------------------------------------------------------------------------

void WebBackend::wait_until(std::uint64_t deadline_us) {
    const std::uint64_t now = now_us();
    if (now >= deadline_us) return;
    // Yields to the page (its events, its audio pump) until the deadline; rounded up, never 0 ms.
    vx_page_sleep(static_cast<int>(std::min<std::uint64_t>((deadline_us - now + 999) / 1000, 1000)));
}

void WebBackend::wait_for_input(const Platform& pc) {
    // A picture not yet shown is shown at the next tick first; input already queued is taken at once.
    if (!events_.empty() || !shown_generation_ || *shown_generation_ != pc.vga().write_generation()) return;
    vx_page_sleep(longest_idle_wait_ms);
}

// Nothing is rendered while the VGA's write generation stands still; after writes the frame is
// rendered and goes to the canvas only when its pixels differ from the last one shown.
void WebBackend::on_tick(Platform& pc) {
    const Vga& vga = pc.vga();
    if (!files_being_written_.empty()) offer_finished_files();
    if (shown_generation_ && *shown_generation_ == vga.write_generation()) return;
    shown_generation_ = vga.write_generation();
    tell_screen_text(pc);
    vga.render_into(frame_);
    if (frames_presented_ > 0 && frame_ == shown_frame_) return;
    present();
    shown_frame_ = frame_;
}

// The text twin goes to the page when it changes (a screen reader announces it then).
void WebBackend::tell_screen_text(const Platform& pc) {
    std::string json = screen_text_json(
        {.mode = pc.vga().mode(), .cells = &pc.vga().text(), .shown = &pc.shown_text(), .map = &pc.key_click_map()});
    if (json == screen_text_) return;
    screen_text_ = std::move(json);
    vx_page_screen_text(screen_text_.c_str());
}

void WebBackend::present() {
    rgba_.resize(frame_.pixels.size() * 4);
    std::size_t i = 0;
    for (const std::uint32_t pixel : frame_.pixels) {
        rgba_[i++] = static_cast<std::uint8_t>(pixel >> 16);
        rgba_[i++] = static_cast<std::uint8_t>(pixel >> 8);
        rgba_[i++] = static_cast<std::uint8_t>(pixel);
        rgba_[i++] = 255;
    }
    vx_page_present(rgba_.data(), frame_.width, frame_.height);
    ++frames_presented_;
    quiet_reads_ = 0;
}

// ---- input -----------------------------------------------------------------------------------------

namespace {

bool is_read(InputPoint point) { return point != InputPoint::waiting; }

bool is_key(PageEvent::Kind kind) { return kind == PageEvent::Kind::key_down || kind == PageEvent::Kind::key_up; }

bool is_button(PageEvent::Kind kind) {
    return kind == PageEvent::Kind::button_down || kind == PageEvent::Kind::button_up;
}

}  // namespace

// Events are taken in their order, at the program's reads only, and a read takes at most one press or
// release (of a key or a button): the keyboard port shows a key's press before its release, and a
// click is seen down, where it happened, and then up, however quickly the two came. The buttons go
// through the window's short-click rule (button_presses.h); with presses taken this way every press is
// seen by a read.
void WebBackend::poll_input(Platform& pc, InputPoint point) {
    InputState& input = pc.input();
    // A release held for a read that has seen its press comes at once, before the program moves on
    // (and perhaps places the pointer itself).
    buttons_.before_look(input);
    if (!is_read(point)) return;
    bool news = false;
    while (!events_.empty()) {
        const PageEvent event = std::move(events_.front());
        events_.pop_front();
        take(pc, event);
        ++events_taken_;
        news = true;
        // This read sees it; the next event waits for the next read. So every press is seen where it
        // happened and before its release, and no release is held back past the program's own placing
        // of the pointer (after the title, after a picture).
        if (is_key(event.kind) || is_button(event.kind)) break;
    }
    if (point == InputPoint::mouse_read) buttons_.seen_by_read();
    if (news) {
        quiet_reads_ = 0;
    } else {
        ++quiet_reads_;
    }
}

void WebBackend::take(Platform& pc, const PageEvent& event) {
    InputState& input = pc.input();
    const auto bit = static_cast<std::uint16_t>(event.button);
    using Kind = PageEvent::Kind;
    switch (event.kind) {
        case Kind::key_down: {
            const std::optional<std::uint8_t> scan = set1_scan_code(event.code);
            const std::optional<std::uint8_t> character = bios_character(event.code, event.key, event.modifiers);
            if (character) input.type_key(*character, scan.value_or(input.keyboard_port));
            else if (scan) input.scan_code(*scan);
            break;
        }
        case Kind::key_up:
            if (const auto scan = set1_scan_code(event.code)) input.scan_code(*scan | scan_release_bit);
            break;
        case Kind::pointer: buttons_.move(input, event.x, event.y); break;
        case Kind::button_down: buttons_.press(input, bit, event.x, event.y, event.time_ms); break;
        case Kind::button_up: {
            // Where the pointer is now: the page's moves before the release were taken before it, and
            // the program may have placed the pointer since.
            const auto frame_ms = static_cast<std::uint64_t>(1000 / pc.vga().retrace_hz());
            buttons_.release(input, bit, input.pointer_x, input.pointer_y, event.time_ms, frame_ms);
            break;
        }
        case Kind::wheel: input.wheel(event.notches); break;
        case Kind::close: input.request_close(); break;
    }
}

// ---- display set-up --------------------------------------------------------------------------------

DisplayInfo WebBackend::display_info() const {
    return {"web page (canvas)", vx_page_screen_width(), vx_page_screen_height(), 60};
}

std::vector<std::string> WebBackend::display_choices() const { return {"In the page", "Fullscreen"}; }

void WebBackend::apply_display_choice(std::size_t index) {
    if (index >= 2) throw std::out_of_range("no display choice " + std::to_string(index));
    if (index == 1) vx_page_fullscreen();
}

// ---- the program's other services --------------------------------------------------------------

void WebBackend::run_command(Platform& pc, const std::vector<std::string>& argv) {
    const std::string name = argv.empty() ? std::string() : argv.front();
    std::erase(files_being_written_, name);  // offered here, once
    if (!name.empty() && std::filesystem::is_regular_file(name)) offer_file(name);
    show_start_failure(pc, name + ": a web page cannot run programs; it is offered as a download");
}

std::unique_ptr<ModulePlayer> WebBackend::make_module_player() {
    return std::make_unique<audio::OpenmptModulePlayer>(audio_.outputs());
}

void WebBackend::line(std::uint64_t, std::string_view event) {
    constexpr std::string_view run_failed = "run failed: ";
    if (event.substr(0, run_failed.size()) == run_failed) {
        vx_page_notice(std::string(event.substr(run_failed.size())).c_str());
        return;
    }
    constexpr std::string_view create = "create ";
    if (event.substr(0, create.size()) != create) return;
    const std::string name(event.substr(create.size()));
    if (is_offered(name)) files_being_written_.push_back(name);
}

// A file named by "create" is complete once the program has moved on to the next frame.
void WebBackend::offer_finished_files() {
    for (const std::string& name : files_being_written_) {
        if (std::filesystem::is_regular_file(name)) offer_file(name);
    }
    files_being_written_.clear();
}

}  // namespace vx::platform::web
