#include "host/audio/virtual_audio.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace vx::platform::audio {

namespace {

constexpr std::size_t block_frames = 4096;

class VirtualOutput final : public AudioOutput {
public:
    explicit VirtualOutput(VirtualAudio& audio) : audio_(audio) {}
    ~VirtualOutput() override { audio_.detach(); }
    VirtualOutput(const VirtualOutput&) = delete;
    VirtualOutput& operator=(const VirtualOutput&) = delete;

private:
    VirtualAudio& audio_;
};

class VirtualOutputs final : public AudioOutputs {
public:
    explicit VirtualOutputs(VirtualAudio& audio) : audio_(audio) {}
    std::vector<std::string> names() override { return {"virtual audio (WAV)"}; }
    std::unique_ptr<AudioOutput> open(std::size_t index, int sample_rate_hz, Playback& playback) override {
        if (index != 0) throw AudioOutputUnavailable("no such output");
        audio_.attach(playback, sample_rate_hz, true);
        return std::make_unique<VirtualOutput>(audio_);
    }
    std::unique_ptr<AudioOutput> open_silent(int sample_rate_hz, Playback& playback) override {
        audio_.attach(playback, sample_rate_hz, false);
        return std::make_unique<VirtualOutput>(audio_);
    }

private:
    VirtualAudio& audio_;
};

}  // namespace

VirtualAudio::~VirtualAudio() {
    if (finished_) return;
    try {
        finish();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
    }
}

std::unique_ptr<AudioOutputs> VirtualAudio::outputs() { return std::make_unique<VirtualOutputs>(*this); }

void VirtualAudio::attach(Playback& playback, int sample_rate_hz, bool heard) {
    if (rate_fixed_ && sample_rate_hz != sample_rate_hz_) {
        throw std::logic_error("the virtual audio's rate cannot change once it has rendered");
    }
    playback_ = &playback;
    heard_ = heard;
    sample_rate_hz_ = sample_rate_hz;
}

void VirtualAudio::detach() {
    playback_ = nullptr;
    heard_ = false;
}

void VirtualAudio::advance_to(std::uint64_t now_us) {
    now_us_ = std::max(now_us_, now_us);
    // Until the player is set up the rate is open and nothing can sound: nothing is rendered yet.
    if (playback_ == nullptr && !rate_fixed_) return;
    rate_fixed_ = true;
    const std::uint64_t due = now_us_ * static_cast<std::uint64_t>(sample_rate_hz_) / 1'000'000;
    while (frames_rendered_ < due) {
        const auto frames = static_cast<std::size_t>(std::min<std::uint64_t>(due - frames_rendered_, block_frames));
        render(frames);
    }
}

void VirtualAudio::render(std::size_t frames) {
    block_.resize(2 * frames);
    if (playback_ != nullptr) {
        playback_->render(block_);
        if (!heard_) std::fill(block_.begin(), block_.end(), std::int16_t{0});
    } else {
        std::fill(block_.begin(), block_.end(), std::int16_t{0});
    }
    if (wav_file_) {
        if (!wav_) wav_ = std::make_unique<WavWriter>(*wav_file_, sample_rate_hz_);
        wav_->write(block_);
    }
    frames_rendered_ += frames;
}

void VirtualAudio::finish() {
    finished_ = true;
    rate_fixed_ = true;
    advance_to(now_us_);
    if (wav_file_ && !wav_) wav_ = std::make_unique<WavWriter>(*wav_file_, sample_rate_hz_);
    if (wav_) wav_->finish();
}

}  // namespace vx::platform::audio
