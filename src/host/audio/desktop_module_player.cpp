#include "host/audio/desktop_module_player.h"
#include "host/audio/openmpt_module_player.h"
#include "host/audio/sdl_audio_outputs.h"

namespace vx::platform {

std::unique_ptr<ModulePlayer> make_desktop_module_player() {
    return std::make_unique<audio::OpenmptModulePlayer>(std::make_unique<audio::SdlAudioOutputs>());
}

std::vector<std::string> desktop_sound_output_names() { return audio::SdlAudioOutputs().names(); }

}  // namespace vx::platform
