// The retrace clock ticks at the refresh rate of the mode on screen, as a VGA monitor had it.
#include <gtest/gtest.h>

#include <string>

#include "backends/headless/headless_backend.h"
#include "platform/platform.h"

namespace vx {
namespace {

TEST(RetraceClock, RunsAtTheRefreshRateOfTheModeOnScreen) {
    struct Case {
        const char* mode;
        std::uint64_t expected_us_per_70_ticks;
    };
    for (const Case c : {Case{"text", 1'000'000}, Case{"640x480", 1'166'666}}) {
        platform::HeadlessBackend backend{""};
        platform::Platform pc(backend, nullptr);
        if (std::string(c.mode) == "640x480") pc.set_display_mode(2);
        const std::uint64_t start = backend.now_us();
        for (int i = 0; i < 70; ++i) pc.wait_retrace();
        EXPECT_NEAR(static_cast<double>(backend.now_us() - start), static_cast<double>(c.expected_us_per_70_ticks), 2.0)
            << c.mode;
    }
}

}  // namespace
}  // namespace vx
