/*
 * Builds a new issue's files in memory: the texts come first, because the modules are composed
 * from the scores among them, and the placeholder pictures are added last.
 */
#include "skeleton.h"

#include "module.h"
#include "score_parser.h"

namespace vx::tool {

SkeletonFiles skeleton_files() {
    SkeletonFiles files = skeleton_texts();
    for (const char* song : {"intro", "one", "two"}) {
        const std::string score_name = std::string("music/") + song + ".score";
        const auto& score_bytes = files.at(score_name);
        // A view into the map's own bytes, without a copy. It stays valid while the .mod entry is
        // added, since inserting into a std::map does not move its other elements.
        const std::string_view score_text(reinterpret_cast<const char*>(score_bytes.data()), score_bytes.size());
        using namespace modcompose;
        files[std::string("music/") + song + ".mod"] = write_mod(compose(parse_score(score_text, score_name), score_name));
    }
    files["art/title.pcx"] = placeholder_picture(
        {"TITLE PICTURE", "art/title.pcx", "", "640 x 480, 256 colours", "PCX, or PNG: vxtool pack converts it"},
        0x3060C0);
    files["art/intro.pic"] = placeholder_intro_picture({"INTRO PICTURE", "art/intro.pic", "320 x 200"});
    files["pictures/picture-1.pcx"] = placeholder_picture({"PICTURE 1", "pictures/picture-1.pcx", "", "640 x 480"}, 0x40A060);
    files["pictures/picture-2.pcx"] = placeholder_picture({"PICTURE 2", "pictures/picture-2.pcx", "", "640 x 480"}, 0xA05040);
    return files;
}

}  // namespace vx::tool
