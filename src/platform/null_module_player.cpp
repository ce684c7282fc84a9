/*
 * Tests whether the module can be opened, reading nothing from it; the stream closes again on
 * return.
 */
#include "platform/null_module_player.h"

#include <fstream>

namespace vx::platform {

bool NullModulePlayer::load(const std::string& file_name) {
    std::ifstream file(file_name, std::ios::binary);
    return file.good();
}

}  // namespace vx::platform
