// A module rendered to Ogg Vorbis: libopenmpt plays it once from the start to its end (44.1 kHz
// stereo, its default mixing) and libvorbisenc encodes the sound at a variable bit rate.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vx::tool::exporting {

struct VorbisTags {
    std::string title;   // the module's file name
    std::string album;   // "VORTAMELLIX #44"
};

// Throws ToolError naming `name` when libopenmpt does not take the bytes as a module or the encoder
// fails. A module that loops for ever ends after 20 minutes of sound.
std::vector<std::uint8_t> render_to_vorbis(std::span<const std::uint8_t> module, const VorbisTags& tags,
                                           const std::string& name);

}  // namespace vx::tool::exporting
