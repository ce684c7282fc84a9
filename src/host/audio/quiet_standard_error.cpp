#include "host/audio/quiet_standard_error.h"

#include <fcntl.h>
#include <unistd.h>

namespace vx::platform::audio {

QuietStandardError::QuietStandardError() : saved_(::dup(STDERR_FILENO)) {
    const int nothing = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && nothing >= 0) ::dup2(nothing, STDERR_FILENO);
    if (nothing >= 0) ::close(nothing);
}

QuietStandardError::~QuietStandardError() {
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
}

}  // namespace vx::platform::audio
