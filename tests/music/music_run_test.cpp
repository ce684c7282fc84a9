// The music as a user meets it, through vxplay runs on small issues: without music, with music and no
// sound, the sound written to a WAV file, and a module that cannot be loaded.
#include <gtest/gtest.h>

#include <fstream>

#include "music_fixture.h"
#include "support/fixture_content.h"
#include "support/issue_fixture.h"
#include "support/script_steps.h"
#include "support/vxplay_run.h"

namespace vx {
namespace {

using test::IssueFixture;
using test::run_vxplay;
using test::trace_index;
using test::traced;

// Yes to music, the virtual output, 44,100 Hz, sinc; the first display; frames for the intro to end
// (it ends at the intro module's third position), then the title picture is clicked away.
constexpr const char* with_music = "key i\nkey 1\nkey 2\nkey 3\nkey 0\nframes 300\nclick 100 100\nframes 5\n";
const std::string quit = test::steps::dos;
constexpr int rate = 44'100;

// Distinct modules, so that a file written from the wrong blob shows.
void set_modules(IssueFixture& issue) {
    issue.set_fixed_blob(data::blob_intro_module, test::make_module(4));
    issue.set_fixed_blob(data::blob_module_1, test::make_module(3));
    issue.set_fixed_blob(data::blob_module_2, test::make_module(2));
}

test::Bytes read_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint64_t frame_of(const std::vector<test::FramedEvent>& trace, const std::string& prefix) {
    for (const auto& e : trace) {
        if (e.event.rfind(prefix, 0) == 0) return e.frame;
    }
    ADD_FAILURE() << "not traced: " << prefix;
    return 0;
}

TEST(WithoutMusic, NoDialogueNoSoundNoDelayNoIntroAndTheThreeFilesStillWritten) {
    IssueFixture issue("music-answer-no");
    set_modules(issue);
    issue.write();
    const auto result = run_vxplay(issue.folder(), std::string("key n\nkey 0\nframes 5\nclick 100 100\nframes 5\n") + quit,
                                   {"--audio", "sound.wav"});
    ASSERT_EQ(result.exit_code, 0) << result.standard_error;
    for (const char* absent : {"player setup", "module", "volume", "mode 320x200"}) {
        EXPECT_FALSE(traced(result, absent)) << absent;
    }
    const auto framed = test::read_framed_trace(issue.folder() / "trace.txt");
    // No retrace is waited for from the answer to the unpacking, nor from the display choice to 640x480.
    EXPECT_EQ(frame_of(framed, "print \"\\n"), frame_of(framed, "key n"));
    EXPECT_EQ(frame_of(framed, "mode 640x480"), frame_of(framed, "display choice"));

    const std::pair<const char*, test::Bytes> files[] = {
        {"KALVORIN.MOD", test::make_module(4)}, {"RO#44_1.MOD", test::make_module(3)}, {"RO#44_2.MOD", test::make_module(2)}};
    for (const auto& [name, bytes] : files) EXPECT_EQ(read_bytes(issue.folder() / name), bytes) << name;

    const auto sound = test::read_wav(issue.folder() / "sound.wav");
    EXPECT_GT(sound.frames(), static_cast<std::size_t>(rate)) << "the file spans the run";
    EXPECT_EQ(sound.peak(0, sound.frames()), 0);
}

TEST(NoSoundOutput, TheMusicRunsInTimeWithoutASound) {
    IssueFixture issue("music-no-sound");
    set_modules(issue);
    issue.write();
    // Output 0, no sound; 48,000 Hz; the intro must still end at its third position, before the shot.
    const auto result = run_vxplay(issue.folder(), std::string("key i\nkey 0\nkey 3\nkey 4\nkey 0\nframes 300\nshot late.png\n") +
                                                       "click 100 100\nframes 5\n" + quit,
                                   {"--audio", "sound.wav"});
    ASSERT_EQ(result.exit_code, 0) << result.standard_error;
    EXPECT_LT(trace_index(result, "mode 640x480"), trace_index(result, "shot late.png"));
    const auto sound = test::read_wav(issue.folder() / "sound.wav");
    EXPECT_EQ(sound.sample_rate_hz, 48'000);
    EXPECT_EQ(sound.peak(0, sound.frames()), 0);
}

TEST(WithMusic, Module1SoundsBehindTheMenuAndFadesOutAtTheExit) {
    IssueFixture issue("music-wav-exit");
    set_modules(issue);
    issue.write();
    const auto result = run_vxplay(issue.folder(), std::string(with_music) + "frames 120\n" + quit, {"--audio", "sound.wav"});
    ASSERT_EQ(result.exit_code, 0) << result.standard_error;
    const auto sound = test::read_wav(issue.folder() / "sound.wav");
    // The run ends with leave_program: 64 frames of the screen's fade at full volume, then the music's
    // 63 frames of fade-out (60 Hz), volume 63 down to 1.
    const std::size_t frame = rate / 60;
    const std::size_t end = sound.frames();
    ASSERT_GT(end, 130 * frame);
    const int playing = sound.peak(end - 127 * frame, 63 * frame);
    EXPECT_GT(playing, 2000);
    int previous = playing;
    for (int quarter = 1; quarter <= 3; ++quarter) {  // the fade-out in four parts, each quieter
        const int level = sound.peak(end - 63 * frame + static_cast<std::size_t>(quarter) * 15 * frame, 15 * frame);
        EXPECT_LT(level, previous) << "part " << quarter;
        previous = level;
    }
    EXPECT_LE(sound.peak(end - frame, frame), playing * 2 / 63 + 2) << "the last frame plays at volume 1";
}

TEST(WithMusic, SilentFromTheMusicMenusFadeOutToTheEnd) {
    IssueFixture issue("music-wav-off");
    set_modules(issue);
    issue.write();
    const auto result = run_vxplay(issue.folder(),
                                   std::string(with_music) + "click 240 450\nframes 30\nclick 40 184\nframes 120\n"
                                                             "click 240 450\nframes 10\n" + quit,
                                   {"--audio", "sound.wav"});
    ASSERT_EQ(result.exit_code, 0) << result.standard_error;
    const auto sound = test::read_wav(issue.folder() / "sound.wav");
    std::size_t last_sound = 0;
    for (std::size_t i = 0; i < sound.frames(); ++i) {
        if (sound.samples[2 * i] != 0 || sound.samples[2 * i + 1] != 0) last_sound = i;
    }
    // After the off line: 120 frames, the menu's two fades and the exit's, all silent.
    EXPECT_GT(sound.frames() - last_sound, static_cast<std::size_t>(4 * rate));
    EXPECT_GT(sound.peak(last_sound - static_cast<std::size_t>(rate) * 2, static_cast<std::size_t>(rate)), 2000)
        << "module 1 sounded before the fade-out";
}

TEST(ModuleLoad, AModuleThatCannotBeLoadedEndsInTheOrderlyExitWithCode3AndItsLine) {
    IssueFixture issue("music-bad-module");
    set_modules(issue);
    issue.set_fixed_blob(data::blob_intro_module, test::Bytes(200, 0x5A));
    issue.write();
    const auto result = run_vxplay(issue.folder(), "key i\nkey 1\nkey 2\nkey 3\nkey 0\n");
    EXPECT_EQ(result.exit_code, 3);
    EXPECT_NE(result.standard_error.find("KALVORIN.MOD"), std::string::npos) << result.standard_error;
    const int failed = trace_index(result, "module load KALVORIN.MOD: cannot open");
    ASSERT_GE(failed, 0);
    EXPECT_LT(failed, trace_index(result, "mouse hide", failed));
    EXPECT_LT(failed, trace_index(result, "module stop", failed));
    EXPECT_EQ(result.trace.back(), "exit 3");
    EXPECT_FALSE(traced(result, "mode 320x200"));
}

}  // namespace
}  // namespace vx
