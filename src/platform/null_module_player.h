// A module player that makes no sound: it opens the module as a real player would (so a missing file is
// reported), and reports the first song position while "playing". Used where no audio output exists.
#pragma once

#include "platform/module_player.h"

namespace vx::platform {

class NullModulePlayer final : public ModulePlayer {
public:
    void setup(Platform&) override {}
    void prepare() override {}
    bool load(const std::string& file_name) override;
    void start() override { position.store(1); }
    void stop() override {}
    void release() override {}
};

}  // namespace vx::platform
