// A moment as the calendar and clock of the system's time zone (localtime_r; on Windows localtime_s,
// in local_time_windows.cpp).
#pragma once

#include <cstdint>
#include <ctime>

namespace vx::platform {

std::tm local_time(std::int64_t unix_time);

}  // namespace vx::platform
