// Bytes already in memory, written whole through the atomic writer: one side for every system.
#include "host/atomic_file.h"

namespace vx::platform {

void write_file_atomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                           FileMode mode) {
    AtomicFileWriter writer(target, mode);
    writer.write(bytes);
    writer.commit();
}

}  // namespace vx::platform
