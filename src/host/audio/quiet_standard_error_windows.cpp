#include "host/audio/quiet_standard_error.h"

namespace vx::platform::audio {

QuietStandardError::QuietStandardError() = default;

QuietStandardError::~QuietStandardError() = default;

}  // namespace vx::platform::audio
