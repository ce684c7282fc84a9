// The module player's set-up when the chosen sound output cannot be opened: the reason is wrapped on
// the text screen, nothing cut at its edge, and the request for a key stands on a line of its own.
#include <gtest/gtest.h>

#include <string>

#include "host/audio/openmpt_module_player.h"
#include "host/audio/silent_output.h"
#include "support/reader_fixture.h"
#include "support/text_rows.h"

namespace vx {
namespace {

using namespace platform::audio;

class FailingOutputs final : public AudioOutputs {
public:
    std::vector<std::string> names() override { return {"Built-in Audio Analog Stereo on the first sound card"}; }
    std::unique_ptr<AudioOutput> open(std::size_t, int, Playback&) override {
        throw AudioOutputUnavailable(
            "ALSA: Couldn't open audio device: No such file or directory (the PCM device default is unknown)");
    }
    std::unique_ptr<AudioOutput> open_silent(int sample_rate_hz, Playback& playback) override {
        return std::make_unique<SilentOutput>(sample_rate_hz, playback);
    }
};

using test::row_text;

TEST(SoundFailure, TheReasonIsWrappedAndTheKeyIsAskedForOnALineOfItsOwn) {
    test::ReaderFixture f("key 1\nkey 1\nkey 1\nkey x\n");
    f.pc.set_text_mode();
    OpenmptModulePlayer player(std::make_unique<FailingOutputs>());
    player.setup(f.pc);

    std::string shown;
    bool key_line = false;
    for (int row = 0; row < platform::Vga::text_rows; ++row) {
        const std::string line = row_text(f.pc.vga(), row);
        EXPECT_LT(line.size(), 80u) << line;
        key_line |= line == "Press a key.";
        if (line != "Press a key.") shown += line + " ";
    }
    EXPECT_TRUE(key_line);
    EXPECT_NE(shown.find("on the first sound card cannot be opened (ALSA: Couldn't open audio device: No such file or "
                         "directory (the PCM device default is unknown)): no sound. "),
              std::string::npos)
        << shown;
}

}  // namespace
}  // namespace vx
