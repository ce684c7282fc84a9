/*
 * Gives desktop runs a NullModulePlayer, a new one owned by each caller.
 */
#include "platform/desktop/desktop_services.h"
#include "platform/null_module_player.h"

namespace vx::platform {

std::unique_ptr<ModulePlayer> make_desktop_module_player() { return std::make_unique<NullModulePlayer>(); }

}  // namespace vx::platform
