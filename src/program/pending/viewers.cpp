// Stand-in until save mode and the attachment land.
#include "shell/reader.h"
#include "viewers/save_mode.h"

namespace vx::viewers {
void save_mode(Reader&) {}
void run_attachment(Reader&) {}
}  // namespace vx::viewers
