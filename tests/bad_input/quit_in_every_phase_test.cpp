// The window closed, or SIGTERM sent, while the reader waits in each of its phases: it ends with
// code 0 (closed) or 143 (SIGTERM) and no message, the orderly way in the graphics phase (pointer hidden, text mode, exit), at
// once in the text phase, and leaves no temporary file behind. SIGTERM arrives from outside while the
// script lets frames pass, as soon as the trace shows the reader has reached the phase.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "support/fixture_content.h"
#include "support/issue_fixture.h"
#include "support/script_steps.h"
#include "watched_run.h"

namespace vx {
namespace {

using test::Bytes;
using test::IssueFixture;

constexpr const char* to_title = "key n\nkey 0\n";
const std::string to_menu = test::steps::open_menu;
// The marker: a shot is taken, and traced, when the reader next asks for input, in the phase reached.
constexpr const char* marker_command = "shot phase.png\n";
const std::string marker_event = "shot phase.png";

enum class Ending {
    at_once,    // the text phase: nothing to undo
    intro,      // the intro: the music stops and the screen returns to text mode
    orderly,    // the graphics phase: leave_program
};

struct Phase {
    std::string name;
    std::string reach;  // the script up to the phase
    Ending ending;
    std::set<std::string> files_after;
    std::function<void(IssueFixture&)> build = {};
};

Bytes sh_program(const std::string& body) {
    const std::string text = "#!/bin/sh\n" + body;
    return Bytes(text.begin(), text.end());
}

std::vector<Phase> phases() {
    const std::set<std::string> unpacked{"RO#44.EXE", "KALVORIN.MOD", "RO#44_1.MOD", "RO#44_2.MOD", "phase.png"};
    std::set<std::string> with_attachment = unpacked;
    with_attachment.insert("TESTPROG.RUN");
    return {
        {"MusicQuestion", "", Ending::at_once, {"RO#44.EXE", "phase.png"}},
        {"MusicSetUpDialogue", "key i\n", Ending::at_once, {"RO#44.EXE", "phase.png"}},
        {"DisplaySetUp", "key n\n", Ending::at_once, unpacked},
        // An intro module of two song positions: the intro never reaches the third and waits for Esc.
        {"Intro", "key i\nkey 1\nkey 2\nkey 3\nkey 0\n", Ending::intro, unpacked,
         [](IssueFixture& issue) { issue.set_fixed_blob(data::blob_intro_module, test::make_module(2)); }},
        {"TitlePicture", to_title, Ending::orderly, unpacked},
        {"Menu", to_menu, Ending::orderly, unpacked},
        {"Article", std::string(to_menu) + "click 100 120\n", Ending::orderly, unpacked},
        {"Picture", std::string(to_menu) + "click 100 136\n", Ending::orderly, unpacked},
        {"Credits", std::string(to_menu) + "click 530 450\n", Ending::orderly, unpacked},
        {"MusicMenu", std::string(to_menu) + "click 246 450\n", Ending::orderly, unpacked},
        {"SaveMode", std::string(to_menu) + "click 300 450\n", Ending::orderly, unpacked},
        {"AttachmentRun", std::string(to_menu) + "click 100 168\n", Ending::orderly, with_attachment},
    };
}

enum class How { close, sigterm };

struct QuitCase {
    Phase phase;
    How how;
};

std::vector<QuitCase> quit_cases() {
    std::vector<QuitCase> cases;
    for (const Phase& phase : phases()) {
        cases.push_back({phase, How::close});
        cases.push_back({phase, How::sigterm});
    }
    return cases;
}

void PrintTo(const QuitCase& c, std::ostream* out) {
    *out << c.phase.name << (c.how == How::close ? ", closed" : ", SIGTERM");
}

class QuitInPhase : public testing::TestWithParam<QuitCase> {};

TEST_P(QuitInPhase, EndsTheWayThePhaseEndsWithZeroOrTheSignalsCode) {
    const Phase& phase = GetParam().phase;
    const bool by_signal = GetParam().how == How::sigterm;
    IssueFixture issue(std::string("quit-") + (by_signal ? "sigterm-" : "close-") + phase.name);
    issue.set_row(0, 0, data::kind_article, "An article", test::article_text({"Line one", "Line two"}));
    issue.set_row(0, 1, data::kind_picture, "A picture", test::make_test_picture());
    issue.set_row(0, 3, data::kind_attachment, "TESTPROG.RUN", sh_program("sleep 600\n"));
    if (phase.build) phase.build(issue);
    issue.write();

    test::WatchedRunOptions options;
    std::string script = phase.reach + marker_command;
    if (by_signal) {
        // Frames pass (about a day of virtual time) until the signal ends the reader.
        script += "frames 5000000\n";
        options.terminate_at = marker_event;
    } else {
        script += "close\n";
    }
    const test::WatchedRunResult result = test::run_watched(issue.folder(), script, options);

    // The orderly way out in both cases; a signal's quit says so in its exit code, 128 + SIGTERM.
    const int expected_code = by_signal ? 143 : 0;
    EXPECT_EQ(result.signal, 0) << "ended by a signal";
    EXPECT_EQ(result.exit_code, expected_code) << result.standard_error;
    EXPECT_EQ(result.standard_error, "");
    if (by_signal) {
        EXPECT_TRUE(result.terminate_sent);
    }

    const int marker = test::event_index(result.trace, marker_event);
    ASSERT_GE(marker, 0) << "the phase was not reached";
    const int close = test::event_index(result.trace, "close requested", marker);
    ASSERT_GT(close, marker);
    // Still in the phase: no mode was set between reaching it and the close.
    const int mode_between = test::event_index(result.trace, "mode ", marker);
    EXPECT_TRUE(mode_between < 0 || mode_between > close) << result.trace[static_cast<std::size_t>(mode_between)];

    ASSERT_FALSE(result.trace.empty());
    EXPECT_EQ(result.trace.back(), "exit " + std::to_string(expected_code));
    const int hide = test::event_index(result.trace, "mouse hide", close);
    const int text = test::event_index(result.trace, "mode text", close);
    switch (phase.ending) {
        case Ending::at_once:
            EXPECT_EQ(hide, -1);
            EXPECT_EQ(text, -1);  // the screen is in text mode already
            break;
        case Ending::intro:
            EXPECT_EQ(hide, -1);  // there is no pointer yet
            EXPECT_GT(test::event_index(result.trace, "module stop", close), close);
            EXPECT_GT(text, close);
            break;
        case Ending::orderly:
            EXPECT_GT(hide, close);
            EXPECT_GT(text, hide);
            break;
    }
    if (phase.name == "AttachmentRun") {
        EXPECT_GT(test::event_index(result.trace, "run stopped", close), close);
    }

    EXPECT_EQ(test::folder_entries(issue.folder()), phase.files_after);
}

INSTANTIATE_TEST_SUITE_P(Table, QuitInPhase, testing::ValuesIn(quit_cases()),
                         [](const testing::TestParamInfo<QuitCase>& row) {
                             return row.param.phase.name + (row.param.how == How::close ? "Closed" : "Sigterm");
                         });

}  // namespace
}  // namespace vx
