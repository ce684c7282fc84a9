#include "host/audio/openmpt_module_player.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "host/audio/setup_dialogue.h"
#include "platform/platform.h"

namespace vx::platform::audio {

OpenmptModulePlayer::OpenmptModulePlayer(std::unique_ptr<AudioOutputs> outputs) : outputs_(std::move(outputs)) {}

OpenmptModulePlayer::~OpenmptModulePlayer() {
    output_.reset();
    playback_.end();
}

void OpenmptModulePlayer::configure(std::optional<std::size_t> output, const ReplaySettings& settings) {
    settings_ = settings;
    output_.reset();
    output_ = output ? outputs_->open(*output, settings.sample_rate_hz, playback_)
                     : outputs_->open_silent(settings.sample_rate_hz, playback_);
}

void OpenmptModulePlayer::setup(Platform& pc) {
    const std::vector<std::string> names = outputs_->names();
    const SetupAnswers answers = ask_setup(pc, names);
    try {
        configure(answers.output, answers.settings);
    } catch (const AudioOutputUnavailable& error) {
        print_setup_text(pc, names[*answers.output] + " cannot be opened (" + error.what() + "): no sound.");
        print_setup_line(pc, "Press a key.");
        pc.bios_read_key();
        configure(std::nullopt, answers.settings);
    }
}

bool OpenmptModulePlayer::load(const std::string& file_name) {
    std::ifstream file(file_name, std::ios::binary);
    if (!file) return false;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) return false;
    loaded_ = LoadedModule::parse(bytes, settings_);
    return loaded_ != nullptr;
}

void OpenmptModulePlayer::start() {
    if (!loaded_) return;
    loaded_->rewind();
    position.store(1);
    playback_.begin(std::move(loaded_));
}

void OpenmptModulePlayer::stop() {
    std::unique_ptr<LoadedModule> stopped = playback_.end();
    if (stopped) loaded_ = std::move(stopped);
}

void OpenmptModulePlayer::release() {
    stop();
    loaded_.reset();
}

}  // namespace vx::platform::audio
