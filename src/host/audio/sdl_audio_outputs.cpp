#include "host/audio/sdl_audio_outputs.h"

#include <SDL.h>

#include "host/audio/quiet_standard_error.h"
#include "host/audio/silent_output.h"

namespace vx::platform::audio {

namespace {

constexpr Uint16 device_buffer_frames = 1024;

class SdlAudioOutput final : public AudioOutput {
public:
    explicit SdlAudioOutput(SDL_AudioDeviceID device) : device_(device) { SDL_PauseAudioDevice(device_, 0); }
    // Closing waits for a callback in progress to return.
    ~SdlAudioOutput() override { SDL_CloseAudioDevice(device_); }
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

private:
    SDL_AudioDeviceID device_;
};

// On SDL's audio thread.
void render_callback(void* playback, Uint8* stream, int length_bytes) {
    static_cast<Playback*>(playback)->render(
        std::span<std::int16_t>(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(length_bytes) / 2));
}

}  // namespace

SdlAudioOutputs::SdlAudioOutputs() {
    const QuietStandardError quiet;
    started_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!started_) start_error_ = SDL_GetError();
}

SdlAudioOutputs::~SdlAudioOutputs() {
    if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<std::string> SdlAudioOutputs::names() {
    std::vector<std::string> names{"default audio device"};
    if (!started_) return names;
    const QuietStandardError quiet;
    const int count = SDL_GetNumAudioDevices(0);
    for (int i = 0; i < count; ++i) {
        if (const char* name = SDL_GetAudioDeviceName(i, 0)) names.emplace_back(name);
    }
    return names;
}

std::unique_ptr<AudioOutput> SdlAudioOutputs::open(std::size_t index, int sample_rate_hz, Playback& playback) {
    if (!started_) throw AudioOutputUnavailable(start_error_);
    std::string name;
    if (index > 0) {
        const char* listed = SDL_GetAudioDeviceName(static_cast<int>(index - 1), 0);
        if (listed == nullptr) throw AudioOutputUnavailable(SDL_GetError());
        name = listed;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = sample_rate_hz;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = device_buffer_frames;
    wanted.callback = render_callback;
    wanted.userdata = &playback;
    SDL_AudioSpec obtained{};
    const QuietStandardError quiet;
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(index == 0 ? nullptr : name.c_str(), 0, &wanted, &obtained, 0);
    if (device == 0) throw AudioOutputUnavailable(SDL_GetError());
    return std::make_unique<SdlAudioOutput>(device);
}

std::unique_ptr<AudioOutput> SdlAudioOutputs::open_silent(int sample_rate_hz, Playback& playback) {
    return std::make_unique<SilentOutput>(sample_rate_hz, playback);
}

}  // namespace vx::platform::audio
