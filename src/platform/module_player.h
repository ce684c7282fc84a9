// The module-player kit: what the program asks of a ProTracker MOD player. Its two shared words are
// atomics: the program writes `volume` while the audio thread mixes, and the audio thread writes
// `position` while the program reads it. Every other entry is called on the program's thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace vx::platform {

class Platform;

class ModulePlayer {
public:
    virtual ~ModulePlayer() = default;

    // player_volume: master volume 0..64 applied to all channels (value / 64), taking effect at once.
    std::atomic<std::uint16_t> volume{64};
    // player_position: 1-based number of the song position (order-table entry) being played; 1 when
    // start() begins, back to 1 after the last position. 0 while nothing has played.
    std::atomic<std::uint16_t> position{0};

    // player_setup: the player's own text-mode dialogue (sound output, replay rate, replay style), one
    // key per answer, other keys ignored. Called once, with the text screen freshly cleared.
    virtual void setup(Platform& pc) = 0;
    // player_prepare: readies the output stage; called before every load.
    virtual void prepare() = 0;
    // player_load: reads the whole module from the file in the current folder. False when the file
    // cannot be opened; nothing else is reported.
    virtual bool load(const std::string& file_name) = 0;
    // player_start: plays from the first song position, first row, looping for ever, in the background.
    virtual void start() = 0;
    // player_stop: silence. Changes nothing when idle.
    virtual void stop() = 0;
    // player_release: frees the module.
    virtual void release() = 0;
};

}  // namespace vx::platform
