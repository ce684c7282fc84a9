#include "backends/web/web_audio.h"

#include <algorithm>

namespace vx::platform::web {

namespace {

class WebAudioOutput final : public audio::AudioOutput {
public:
    WebAudioOutput(WebAudio& audio, audio::Playback& playback, int sample_rate_hz, bool heard) : audio_(audio) {
        audio_.attach(playback, sample_rate_hz, heard);
    }
    ~WebAudioOutput() override { audio_.detach(); }
    WebAudioOutput(const WebAudioOutput&) = delete;
    WebAudioOutput& operator=(const WebAudioOutput&) = delete;

private:
    WebAudio& audio_;
};

class WebAudioOutputs final : public audio::AudioOutputs {
public:
    explicit WebAudioOutputs(WebAudio& audio) : audio_(audio) {}
    std::vector<std::string> names() override { return {"Web Audio (this page)"}; }
    std::unique_ptr<audio::AudioOutput> open(std::size_t index, int sample_rate_hz, audio::Playback& playback) override {
        if (index != 0) throw audio::AudioOutputUnavailable("no sound output " + std::to_string(index));
        return std::make_unique<WebAudioOutput>(audio_, playback, sample_rate_hz, true);
    }
    std::unique_ptr<audio::AudioOutput> open_silent(int sample_rate_hz, audio::Playback& playback) override {
        return std::make_unique<WebAudioOutput>(audio_, playback, sample_rate_hz, false);
    }

private:
    WebAudio& audio_;
};

}  // namespace

std::unique_ptr<audio::AudioOutputs> WebAudio::outputs() { return std::make_unique<WebAudioOutputs>(*this); }

void WebAudio::attach(audio::Playback& playback, int sample_rate_hz, bool heard) {
    playback_ = &playback;
    sample_rate_hz_ = sample_rate_hz;
    heard_ = heard;
}

void WebAudio::detach() {
    playback_ = nullptr;
    heard_ = false;
}

std::span<const std::int16_t> WebAudio::render(std::size_t frames) {
    block_.resize(2 * frames);
    if (playback_) {
        playback_->render(block_);
    } else {
        std::fill(block_.begin(), block_.end(), std::int16_t{0});
    }
    frames_rendered_ += frames;
    return block_;
}

}  // namespace vx::platform::web
