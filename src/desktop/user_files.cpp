#include "desktop/user_files.h"

#include <cstdlib>

#include "common/fatal_report.h"
#include "desktop/settings_file.h"

namespace vx::platform {

std::optional<std::filesystem::path> user_settings_path() {
    return settings_path(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

void report_reader_failure(std::string_view program, std::string_view message) {
    report_fatal_error(program, message);
}

}  // namespace vx::platform
