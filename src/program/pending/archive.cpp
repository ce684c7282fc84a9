// Stand-in until extraction lands.
#include "archive/archive.h"
#include "shell/fatal_error.h"
#include "shell/reader.h"

namespace vx::archive {
// It ends in a throw on every call, so a caller never goes on to use an unfilled buffer.
void extract_to_buffer(Reader&, std::uint32_t offset) {
    throw FatalError("blob at ArchiveOffset " + std::to_string(offset) + ": extraction is not built yet");
}
// The message leads with the target name; no file is created.
void extract_to_file(Reader&, std::uint32_t offset, const std::string& name) {
    throw FatalError(name + ": blob at ArchiveOffset " + std::to_string(offset) + ": extraction is not built yet");
}
}  // namespace vx::archive
