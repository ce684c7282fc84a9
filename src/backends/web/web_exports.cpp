// The functions the page calls: its events into the backend's queue, the figures a test waits on, and
// the audio pump's frames. Each does nothing (or answers 0) while no backend exists.
#include <emscripten.h>

#include <cstdint>

#include "backends/web/web_backend.h"

using vx::platform::web::PageEvent;
using vx::platform::web::WebBackend;

namespace {

void queue(PageEvent event) {
    if (WebBackend* backend = WebBackend::current()) backend->queue(std::move(event));
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void vx_web_key_down(const char* code, const char* key, int ctrl, int alt) {
    queue({.kind = PageEvent::Kind::key_down, .code = code, .key = key, .modifiers = {ctrl != 0, alt != 0}});
}

EMSCRIPTEN_KEEPALIVE void vx_web_key_up(const char* code) {
    queue({.kind = PageEvent::Kind::key_up, .code = code});
}

EMSCRIPTEN_KEEPALIVE void vx_web_pointer(int x, int y) { queue({.kind = PageEvent::Kind::pointer, .x = x, .y = y}); }

// `time_ms`: the event's time stamp (performance.now()'s clock).
EMSCRIPTEN_KEEPALIVE void vx_web_button(int bit, int down, int x, int y, double time_ms) {
    queue({.kind = down != 0 ? PageEvent::Kind::button_down : PageEvent::Kind::button_up,
           .x = x,
           .y = y,
           .button = bit,
           .time_ms = time_ms > 0 ? static_cast<std::uint64_t>(time_ms) : 0});
}

// `notches`: whole wheel notches, away from the user (up) positive.
EMSCRIPTEN_KEEPALIVE void vx_web_wheel(int notches) {
    if (notches != 0) queue({.kind = PageEvent::Kind::wheel, .notches = notches});
}

EMSCRIPTEN_KEEPALIVE double vx_web_events_queued() {
    const WebBackend* backend = WebBackend::current();
    return backend ? static_cast<double>(backend->events_queued()) : 0;
}

EMSCRIPTEN_KEEPALIVE double vx_web_events_taken() {
    const WebBackend* backend = WebBackend::current();
    return backend ? static_cast<double>(backend->events_taken()) : 0;
}

EMSCRIPTEN_KEEPALIVE double vx_web_quiet_reads() {
    const WebBackend* backend = WebBackend::current();
    return backend ? static_cast<double>(backend->quiet_reads()) : 0;
}

EMSCRIPTEN_KEEPALIVE double vx_web_frames_presented() {
    const WebBackend* backend = WebBackend::current();
    return backend ? static_cast<double>(backend->frames_presented()) : 0;
}

// The audio pump: the playing output's rate (0 while none is open) and whether it is heard.
EMSCRIPTEN_KEEPALIVE int vx_web_audio_rate() {
    WebBackend* backend = WebBackend::current();
    return backend ? backend->audio().sample_rate_hz() : 0;
}

EMSCRIPTEN_KEEPALIVE int vx_web_audio_heard() {
    WebBackend* backend = WebBackend::current();
    return backend && backend->audio().heard() ? 1 : 0;
}

// Renders `frames` stereo frames; returns where they are (interleaved 16-bit), valid until the next call.
EMSCRIPTEN_KEEPALIVE const std::int16_t* vx_web_audio_render(int frames) {
    WebBackend* backend = WebBackend::current();
    if (!backend || frames <= 0) return nullptr;
    return backend->audio().render(static_cast<std::size_t>(frames)).data();
}

}  // extern "C"
