// When a mouse read may leave the waiting to the backend: only in a loop over the mouse alone, with
// nothing drawn and nothing timed since the previous read.
#include <gtest/gtest.h>

#include <functional>

#include "backends/headless/headless_backend.h"
#include "platform/platform.h"

namespace vx {
namespace {

class IdleCountingBackend final : public platform::HeadlessBackend {
public:
    using HeadlessBackend::HeadlessBackend;
    void wait_for_input(const platform::Platform&) override { ++idle_waits; }
    int idle_waits = 0;
};

TEST(IdleWait, OnlyAMouseLoopWithAStillScreenMayBlock) {
    const struct {
        const char* between_reads;
        std::function<void(platform::Platform&)> act;
        bool may_block;
    } cases[] = {
        {"nothing", [](platform::Platform&) {}, true},
        {"a pixel drawn", [](platform::Platform& pc) { pc.video_window()[0] = 1; }, false},
        {"a DAC write", [](platform::Platform& pc) { pc.dac_write(1); }, false},
        {"text printed", [](platform::Platform& pc) { pc.dos_print("x$"); }, false},
        {"a retrace wait", [](platform::Platform& pc) { pc.wait_retrace(); }, false},
        {"a keyboard port read", [](platform::Platform& pc) { pc.read_keyboard_port(); }, false},
        {"a look at the song position", [](platform::Platform& pc) { pc.player_position(); }, false},
        {"a bank switch", [](platform::Platform& pc) { pc.set_display_bank(2); }, true},
    };
    for (const auto& c : cases) {
        IdleCountingBackend backend("frames 100\n");
        platform::Platform pc(backend, nullptr);
        pc.set_display_mode(2);
        pc.mouse_reset();
        pc.mouse_read();
        pc.mouse_read();  // the first reads after the mode set see it drawn
        c.act(pc);
        backend.idle_waits = 0;
        pc.mouse_read();
        EXPECT_EQ(backend.idle_waits != 0, c.may_block) << c.between_reads;
    }
}

}  // namespace
}  // namespace vx
