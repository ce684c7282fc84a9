#include "host/local_time.h"

namespace vx::platform {

std::tm local_time(std::int64_t unix_time) {
    const std::time_t time = static_cast<std::time_t>(unix_time);
    std::tm local{};
    localtime_r(&time, &local);
    return local;
}

}  // namespace vx::platform
