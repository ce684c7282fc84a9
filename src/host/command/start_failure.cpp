#include "host/command/start_failure.h"

#include "host/command/text_screen_output.h"
#include "platform/platform.h"

namespace vx::platform {

namespace {

constexpr int failure_hold_ticks = 140;  // two seconds at text mode's 70 Hz

}  // namespace

std::string start_failure_message(const std::string& reason) { return "Cannot start " + reason; }

void show_start_failure(Platform& pc, const std::string& reason) {
    const std::string message = start_failure_message(reason);
    pc.trace_event("run failed: " + message);
    TextScreenOutput screen(pc.vga());
    screen.write("\r\n" + message + "\r\n");
    for (int tick = 0; tick < failure_hold_ticks; ++tick) {
        pc.pump_input(InputPoint::waiting);
        pc.wait_retrace();
    }
}

}  // namespace vx::platform
