// The module player on libopenmpt, rendered on a virtual clock: song positions and looping, the restart
// from the beginning, the master volume, stop and release, loading, and the WAV file it writes.
#include <gtest/gtest.h>

#include <fstream>

#include "host/audio/openmpt_module_player.h"
#include "host/audio/virtual_audio.h"
#include "music_fixture.h"
#include "support/fixture_content.h"

namespace vx {
namespace {

using platform::audio::OpenmptModulePlayer;
using platform::audio::ReplaySettings;
using platform::audio::ReplayStyle;
using platform::audio::VirtualAudio;

// The rate the rig configures and the one its frame arithmetic uses, so a clock time converts
// directly to an index into the WAV.
constexpr int rate = 44'100;

// Empties the folder first, so a file from an earlier run can't satisfy a test. Two rigs alive at
// once therefore need different names, or the second would delete the first one's files.
std::filesystem::path scratch(const std::string& name) {
    const auto folder = std::filesystem::path(VX_TEST_TMP) / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// The stream is a temporary, closed at the end of the statement, so the bytes are on disk before a
// following load opens the file.
void write_bytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A player on the virtual output, its clock advanced by hand in 70 Hz frames, its sound kept in a WAV.
struct VirtualRig {
    // Leaves the player configured but neither loaded nor started, so a test can let silence pass
    // first.
    explicit VirtualRig(const std::string& name, int song_positions = 4) : folder(scratch(name)), player(audio.outputs()) {
        write_bytes(folder / "song.mod", test::make_module(song_positions));
        audio.write_wav_to(folder / "out.wav");
        player.configure(0, ReplaySettings{rate, ReplayStyle::sinc});
    }
    // Loads the file anew each time, which is what lets a test call it again after release(). A
    // failed assertion here leaves only this helper: the test itself runs on with the player not
    // started.
    void start() {
        ASSERT_TRUE(player.load((folder / "song.mod").string()));
        player.start();
    }
    // Records the position once after each step, so a position shorter than a step of about 14 ms
    // could go unseen.
    void play_frames(int frames) {
        for (int i = 0; i < frames; ++i) {
            now_us += 1'000'000 / 70;
            audio.advance_to(now_us);
            positions.push_back(player.position.load());
        }
    }
    // The WAV frame that matches the clock, rounded down: after 7 steps now_us is 99,995, which
    // gives frame 4409.
    std::size_t frame_now() const { return static_cast<std::size_t>(now_us * rate / 1'000'000); }
    // Call this last: finish() is what puts the completed WAV in place of out.wav.
    test::WavSound sound() {
        audio.finish();
        return test::read_wav(folder / "out.wav");
    }

    std::filesystem::path folder;
    VirtualAudio audio;  // before the player: it outlives the player's output
    OpenmptModulePlayer player;
    std::uint64_t now_us = 0;
    std::vector<std::uint16_t> positions;
};

// Drops only adjacent repeats, so a return to an earlier position stays visible: 1, 1, 2, 2, 1
// becomes 1, 2, 1.
std::vector<std::uint16_t> without_repeats(const std::vector<std::uint16_t>& values) {
    std::vector<std::uint16_t> out;
    for (const auto v : values) {
        if (out.empty() || out.back() != v) out.push_back(v);
    }
    return out;
}

TEST(ModulePlayer, ReportsEachSongPositionAndLoopsToTheFirstAfterTheLast) {
    VirtualRig rig("player-positions");
    rig.start();
    EXPECT_EQ(rig.player.position.load(), 1);
    // Four rows take 0.48 s, so the eighth position begins at 0.84 s and both passes fit. A row
    // spans more than eight steps, so none is missed.
    rig.play_frames(70);  // one second; every position of the fixture lasts one row, 0.12 s
    const auto seen = without_repeats(rig.positions);
    ASSERT_GE(seen.size(), 8u);
    EXPECT_EQ(std::vector<std::uint16_t>(seen.begin(), seen.begin() + 8),
              (std::vector<std::uint16_t>{1, 2, 3, 4, 1, 2, 3, 4}));
}

TEST(ModulePlayer, AModuleStartedAgainPlaysFromItsBeginning) {
    VirtualRig rig("player-restart");
    rig.start();
    const std::size_t first_start = rig.frame_now();
    rig.play_frames(40);
    rig.player.stop();
    rig.player.release();
    rig.play_frames(3);
    rig.start();
    const std::size_t second_start = rig.frame_now();
    rig.play_frames(40);
    const auto sound = rig.sound();
    const std::size_t length = rate / 2;
    // Without this check, two silent stretches would compare equal below.
    ASSERT_GT(sound.peak(first_start, length), 1000);
    // Samples are interleaved in stereo, hence twice the frame number. The half second compared,
    // 22,050 frames, fits in the 40 steps played after each start, about 25,198 frames.
    const auto first = sound.samples.begin() + static_cast<std::ptrdiff_t>(2 * first_start);
    const auto second = sound.samples.begin() + static_cast<std::ptrdiff_t>(2 * second_start);
    EXPECT_TRUE(std::equal(first, first + 2 * length, second));
    // Three steps are 1890 frames. One is left out at each end because frame_now() rounds down:
    // with the second start at 27,088, the range is 25,199 to 27,086.
    EXPECT_EQ(sound.peak(second_start - 3 * rate / 70 + 1, 3 * rate / 70 - 2), 0) << "silence while stopped";
}

TEST(ModulePlayer, TheVolumeScalesTheSoundByVolumeOver64FromTheNextBlock) {
    VirtualRig full("player-volume-64");
    VirtualRig half("player-volume-32");
    full.start();
    half.start();
    // Set after start() but before the clock first moves, so even the first block is scaled. The
    // other rig keeps the player's initial volume, which must be 64 for the halves to match.
    half.player.volume.store(32);
    full.play_frames(20);
    half.play_frames(20);
    const auto loud = full.sound();
    const auto quiet = half.sound();
    ASSERT_EQ(loud.samples.size(), quiet.samples.size());
    ASSERT_GT(loud.peak(0, loud.frames()), 1000);
    for (std::size_t i = 0; i < loud.samples.size(); ++i) {
        // The tolerance allows either rounding of an odd sample: 1001 halves to 500.5, and both
        // 500 and 501 pass.
        ASSERT_NEAR(quiet.samples[i], loud.samples[i] / 2.0, 1.0) << "sample " << i;
    }
}

TEST(ModulePlayer, StopSilencesAtOnceAndChangesNothingWhenIdle) {
    VirtualRig rig("player-stop");
    rig.start();
    rig.play_frames(10);
    rig.player.stop();
    const std::uint16_t position = rig.player.position.load();
    const std::size_t stopped_at = rig.frame_now();
    rig.play_frames(10);
    rig.player.stop();  // idle
    rig.player.release();
    rig.player.release();
    rig.play_frames(10);
    // The position stays readable after the release and keeps the value it had at the stop.
    EXPECT_EQ(rig.player.position.load(), position);
    const auto sound = rig.sound();
    EXPECT_GT(sound.peak(0, stopped_at), 1000);
    EXPECT_EQ(sound.peak(stopped_at, sound.frames()), 0);
}

TEST(ModulePlayer, LoadFailsOnlyForAFileThatCannotBeOpenedOrIsNoModule) {
    VirtualRig rig("player-load");
    write_bytes(rig.folder / "noise.mod", std::vector<std::uint8_t>(100, 0x5A));
    EXPECT_TRUE(rig.player.load((rig.folder / "song.mod").string()));
    EXPECT_FALSE(rig.player.load((rig.folder / "missing.mod").string()));
    EXPECT_FALSE(rig.player.load((rig.folder / "noise.mod").string()));
}

TEST(VirtualAudioWav, SpansTheWholeRunAndReplacesTheTargetOnlyWhenFinished) {
    VirtualRig rig("player-wav");
    // The constructor has already named out.wav as the target, so these three bytes show whether
    // anything touches it before finish().
    write_bytes(rig.folder / "out.wav", {'o', 'l', 'd'});
    rig.play_frames(7);  // 0.1 s of silence before the module starts
    const std::size_t started = rig.frame_now();
    rig.start();
    rig.play_frames(63);
    EXPECT_EQ(std::filesystem::file_size(rig.folder / "out.wav"), 3u) << "replaced before it was complete";
    const auto sound = rig.sound();  // checks the header field by field
    EXPECT_EQ(sound.sample_rate_hz, rate);
    // The length must follow the total time, not a sum of rounded steps: 70 steps make 44,097
    // frames, while 70 times 629 would give only 44,030.
    EXPECT_EQ(sound.frames(), rig.frame_now());
    EXPECT_EQ(sound.peak(0, started), 0);
    EXPECT_GT(sound.peak(started, rate / 2), 1000);
}

}  // namespace
}  // namespace vx
