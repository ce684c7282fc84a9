// A fresh reader on the headless platform, run in-process by a test: its input from a vxplay script,
// its platform trace recorded, the DAC kept at every retrace tick, and scan codes delivered to the
// keyboard controller at chosen ticks (between the script's input points: the fades have none).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "data/issue_tables.h"
#include "display/cursor.h"
#include "platform/platform.h"
#include "platform/trace.h"
#include "shell/reader.h"

namespace vx::test {

class RecordingBackend final : public platform::HeadlessBackend {
public:
    using HeadlessBackend::HeadlessBackend;
    std::map<std::uint64_t, std::uint8_t> scan_codes_at_tick;
    std::vector<std::array<std::uint8_t, 768>> dac_at_tick;

    void on_tick(platform::Platform& pc) override {
        HeadlessBackend::on_tick(pc);
        dac_at_tick.push_back(pc.vga().dac());
        const auto code = scan_codes_at_tick.find(pc.tick_count());
        if (code != scan_codes_at_tick.end()) pc.input().scan_code(code->second);
    }
};

struct ReaderFixture {
    explicit ReaderFixture(std::string_view script = "", const data::IssueTables& issue_tables = {})
        : backend(script), pc(backend, &trace), tables(issue_tables), reader(std::make_unique<Reader>(pc, tables)) {}

    // The 640x480 mode with the mouse driver reset and given the ranges init_mouse sets, without
    // anything drawn: where a test of the graphics screens starts.
    void on_graphics_screen() {
        pc.set_display_mode(2);
        pc.mouse_reset();
        pc.mouse_set_horizontal_range(0, display::mouse_range_right);
        pc.mouse_set_vertical_range(0, display::mouse_range_bottom);
    }

    // The frame (retrace tick) of the first trace line from line `from` on that is `event`.
    std::uint64_t frame_of(const std::string& event, std::size_t from = 0) const {
        const auto& lines = trace.lines();
        for (std::size_t i = from; i < lines.size(); ++i) {
            const std::size_t space = lines[i].find(' ');
            if (lines[i].compare(space + 1, std::string::npos, event) == 0) return std::stoull(lines[i].substr(0, space));
        }
        throw std::runtime_error("not traced: " + event);
    }

    Reader& r() { return *reader; }

    RecordingBackend backend;
    platform::TraceRecorder trace;
    platform::Platform pc;
    data::IssueTables tables;
    // The reader's state holds 64 KB buffers: kept off the stack.
    std::unique_ptr<Reader> reader;
};

}  // namespace vx::test
