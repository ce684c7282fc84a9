// Answers handed to the platform: given ones are typed when their question asks, remembered ones stand
// for Enter, and every answer is what the questions' own keys would be.
#include <gtest/gtest.h>

#include <algorithm>

#include "backends/headless/headless_backend.h"
#include "host/audio/setup_dialogue.h"
#include "platform/platform.h"
#include "platform/trace.h"

namespace vx::platform {
namespace {

bool traced(const TraceRecorder& trace, const std::string& event) {
    const auto events = trace.events();
    return std::find(events.begin(), events.end(), event) != events.end();
}

struct Answered {
    explicit Answered(std::string_view script, const StartAnswers& answers) : backend(script), pc(backend, &trace) {
        pc.set_start_answers(answers);
    }
    HeadlessBackend backend;
    TraceRecorder trace;
    Platform pc;
};

TEST(StartAnswers, AGivenAnswerIsTypedWhenItsQuestionAsks) {
    StartAnswers answers;
    answers.given[index_of(Question::display_choice)] = '2';
    Answered a("key n\n", answers);
    EXPECT_EQ(a.pc.bios_read_key(), 'n');  // the music question: typed by the user
    a.pc.choose_display_card();            // the display set-up: answered at once
    EXPECT_TRUE(traced(a.trace, "display choice 2: Fullscreen"));
    EXPECT_EQ(a.pc.answered()[index_of(Question::music)], 'n');
    EXPECT_EQ(a.pc.answered()[index_of(Question::display_choice)], '2');
}

TEST(StartAnswers, EnterTakesTheRememberedAnswerAndTheNoteSaysIt) {
    StartAnswers answers;
    answers.remembered[index_of(Question::music)] = 'i';
    answers.remembered[index_of(Question::display_choice)] = '1';
    Answered a("key x\nkey enter\nkey enter\n", answers);
    EXPECT_TRUE(traced(a.trace, "note Enter: I, as last time"));
    EXPECT_EQ(a.pc.bios_read_key(), 'x');
    EXPECT_EQ(a.pc.bios_read_key(), 'i');
    a.pc.choose_display_card();
    EXPECT_TRUE(traced(a.trace, "note Enter: 1 (Window, 1280x960), as last time"));
    EXPECT_TRUE(traced(a.trace, "display choice 1: Window, 1280x960"));
}

TEST(StartAnswers, WithoutARememberedAnswerEnterIsAnEnter) {
    Answered a("key enter\n", StartAnswers{});
    EXPECT_EQ(a.pc.bios_read_key(), '\r');
    for (const std::string& event : a.trace.events()) EXPECT_NE(event.rfind("note", 0), 0u) << event;
}

TEST(StartAnswers, TheSoundSetUpTakesItsGivenKeys) {
    StartAnswers answers;
    answers.given[index_of(Question::music)] = 'i';
    answers.given[index_of(Question::sound_output)] = '1';
    answers.given[index_of(Question::replay_rate)] = '2';
    answers.given[index_of(Question::replay_style)] = '1';
    Answered a("key 7\n", answers);
    EXPECT_EQ(a.pc.bios_read_key(), 'i');
    const audio::SetupAnswers setup = audio::ask_setup(a.pc, {"first output", "second output"});
    EXPECT_EQ(setup.output, 0u);
    EXPECT_EQ(setup.settings.sample_rate_hz, audio::replay_rates_hz[1]);
    EXPECT_EQ(setup.settings.style, audio::replay_styles[0].style);
    EXPECT_EQ(a.pc.answered()[index_of(Question::replay_rate)], '2');
    // A key read after the set-up (its "Press a key." after an output that cannot be opened)
    // answers no question.
    EXPECT_EQ(a.pc.bios_read_key(), '7');
    EXPECT_EQ(a.pc.answered()[index_of(Question::replay_style)], '1');
}

TEST(StartAnswers, AGivenKeyTheQuestionRefusesLeavesItToTheUser) {
    StartAnswers answers;
    answers.given[index_of(Question::replay_rate)] = '9';  // the set-up offers three rates
    answers.given[index_of(Question::sound_output)] = '0';
    answers.given[index_of(Question::replay_style)] = '1';
    Answered a("key 3\n", answers);
    const audio::SetupAnswers setup = audio::ask_setup(a.pc, {"only output"});
    EXPECT_FALSE(setup.output.has_value());
    EXPECT_EQ(setup.settings.sample_rate_hz, audio::replay_rates_hz[2]);
}

// A remembered answer the question does not take is not offered, Enter does nothing; a key it does not
// take is never the answer kept, also when the run ends at that question.
TEST(StartAnswers, OnlyAnAnswerTheQuestionTakesIsOfferedOrKept) {
    StartAnswers answers;
    answers.given[index_of(Question::music)] = 'i';
    answers.given[index_of(Question::sound_output)] = '7';
    answers.remembered[index_of(Question::sound_output)] = '8';
    Answered a("key enter\nkey 5\n", answers);
    EXPECT_EQ(a.pc.bios_read_key(), 'i');
    EXPECT_THROW(audio::ask_setup(a.pc, {"only output"}), ScriptEnded);  // the script ends unanswered
    EXPECT_FALSE(a.pc.answered()[index_of(Question::sound_output)].has_value());
    for (const std::string& event : a.trace.events()) {
        EXPECT_NE(event, "answer remembered");
        EXPECT_NE(event, "note Enter: 8, as last time");
    }
}

}  // namespace
}  // namespace vx::platform
