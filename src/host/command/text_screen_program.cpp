#include "host/command/text_screen_program.h"

#include <chrono>

#include "host/command/text_screen_output.h"
#include "platform/platform.h"

namespace vx::platform {

namespace {

// The BIOS keys typed since the last look, as the program's keyboard bytes. Keys without a character
// code (the arrows, the function keys) have nothing to type.
std::string take_typed_keys(InputState& input) {
    std::string keys;
    while (!input.bios_keys.empty()) {
        if (input.bios_keys.front() != 0) keys += static_cast<char>(input.bios_keys.front());
        input.bios_keys.pop_front();
    }
    return keys;
}

void settle(TextScreenProgram& program, TextScreenOutput& screen, const CommandPacing& pacing) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    Clock::time_point last_output = start;
    for (;;) {
        const std::string output = program.read_available();
        const Clock::time_point now = Clock::now();
        if (!output.empty()) {
            screen.write(output);
            last_output = now;
        }
        if (program.has_exited() || now - last_output >= *pacing.settle_quiet || now - start >= pacing.longest_settle) {
            return;
        }
        program.wait_for_output();
    }
}

}  // namespace

void show_on_text_screen(Platform& pc, TextScreenProgram& program, const CommandPacing& pacing) {
    TextScreenOutput screen(pc.vga());
    if (pacing.settle_quiet) settle(program, screen, pacing);
    try {
        for (;;) {
            screen.write(program.read_available());
            if (program.has_exited()) break;
            pc.pump_input(InputPoint::key_read);
            const std::string keys = take_typed_keys(pc.input());
            screen.write(program.type(keys));
            if (!keys.empty() && pacing.settle_quiet) settle(program, screen, pacing);
            pc.wait_retrace();
        }
    } catch (...) {
        // The window was closed or the reader told to quit: the program ends first, then the reader.
        program.end();
        pc.trace_event("run stopped");
        throw;
    }
    screen.write(program.read_available());
}

}  // namespace vx::platform
