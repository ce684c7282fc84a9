// A fresh reader on a headless platform whose ticks are recorded, for unit tests of the screen model.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "data/issue_tables.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "shell/reader.h"

namespace vx::test {

// Keeps the DAC as it stood at every retrace tick.
class DacRecordingBackend final : public platform::HeadlessBackend {
public:
    using HeadlessBackend::HeadlessBackend;
    void on_tick(platform::Platform& pc) override { dac_at_tick.push_back(pc.vga().dac()); }
    std::vector<std::array<std::uint8_t, 768>> dac_at_tick;
};

struct ReaderFixture {
    explicit ReaderFixture(std::string_view script = "")
        : backend(script), pc(backend, &trace), reader(std::make_unique<Reader>(pc, tables)) {}

    DacRecordingBackend backend;
    platform::TraceRecorder trace;
    platform::Platform pc;
    data::IssueTables tables{};
    std::unique_ptr<Reader> reader;
    Reader& r() { return *reader; }
};

}  // namespace vx::test
