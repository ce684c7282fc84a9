// The source folder of a new issue that `vxtool new` writes: everything an issue needs, each file a
// placeholder that packs at once, so that an issue maker replaces one file at a time and packs again.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vx::tool {

using SkeletonFiles = std::map<std::string, std::vector<std::uint8_t>>;  // path in the folder -> bytes

// The manifest, six articles, two placeholder pictures, the title and intro pictures, the credits and
// music-menu lines, and three modules with the scores they are composed from.
SkeletonFiles skeleton_files();

// The texts alone (manifest, articles, credits, music-menu lines, scores).
SkeletonFiles skeleton_texts();
// A 640×480 placeholder PCX whose label lines are drawn in the reader's font.
std::vector<std::uint8_t> placeholder_picture(const std::vector<std::string>& label, std::uint32_t hue);
// A 64,800-byte intro picture (PIC layout) with a label.
std::vector<std::uint8_t> placeholder_intro_picture(const std::vector<std::string>& label);

}  // namespace vx::tool
