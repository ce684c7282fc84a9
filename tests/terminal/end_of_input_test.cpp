// The end of piped input reaches the reader only where it waits for a key and has none left: the last
// key of a pipe and its end arrive together, and a look at the keyboard in between (a retrace wait,
// as happens under load) must not stop a reader that has its answer, or needs no more.
#include "backends/terminal/terminal_backend.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/platform.h"

namespace vx::platform {
namespace {

class EndOfInput : public testing::Test {
protected:
    void SetUp() override {
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        ASSERT_EQ(write(ends[1], "n", 1), 1);
        close(ends[1]);  // the key, then the end of input
        input_ = ends[0];
        output_ = open("/dev/null", O_WRONLY | O_CLOEXEC);
        backend_.emplace(input_, output_);
        pc_.emplace(*backend_, nullptr);
    }
    void TearDown() override {
        pc_.reset();
        backend_.reset();
        close(input_);
        close(output_);
    }
    int input_ = -1, output_ = -1;
    std::optional<TerminalBackend> backend_;
    std::optional<Platform> pc_;
};

TEST_F(EndOfInput, KeysTypedAheadAreTakenAndOnlyAKeyWaitWithNoneLeftEndsTheRun) {
    for (int look = 0; look < 3; ++look) pc_->pump_input(InputPoint::waiting);  // the key and the end are read
    EXPECT_FALSE(pc_->input().close_requested);
    EXPECT_EQ(pc_->bios_read_key(), 'n');
    pc_->pump_input(InputPoint::waiting);
    EXPECT_FALSE(pc_->input().close_requested) << "no key is wanted: the run goes on";
    EXPECT_THROW(pc_->bios_read_key(), CloseRequested);
}

}  // namespace
}  // namespace vx::platform
