// A script command that cannot complete: vxplay ends the run after a bounded number of virtual frames
// with a message naming the script's line, instead of spinning for ever.
#include <gtest/gtest.h>

#include "support/issue_fixture.h"
#include "support/script_steps.h"
#include "watched_run.h"

namespace vx {
namespace {

TEST(StuckScript, AClickWhileTheAttachedProgramWaitsForAKeyEndsTheRunNamingItsLine) {
    test::IssueFixture issue("stuck-click");
    const std::string program = "#!/bin/sh\nread answer\n";
    issue.set_row(0, 3, data::kind_attachment, "WAITKEY.RUN", test::Bytes(program.begin(), program.end()));
    issue.write();
    // Line 4 starts the program, which reads only keys; the click of line 5 is never read.
    const auto result = test::run_watched(issue.folder(), test::steps::open_menu + "click 100 168\nclick 300 300\n",
                                          {.time_limit = std::chrono::seconds(30)});
    EXPECT_FALSE(result.hung);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exit_code, 125);
    EXPECT_NE(result.standard_error.find("script.txt:5: 'click' cannot complete"), std::string::npos)
        << result.standard_error;
    EXPECT_GE(test::event_index(result.trace, "run stopped"), 0);
}

}  // namespace
}  // namespace vx
