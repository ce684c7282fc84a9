/*
 * Strips a leading program name from the message before putting one in front, so a single form
 * reaches standard error.
 */
#include "common/fatal_report.h"

#include <cstdio>

namespace vx {

std::string fatal_error_line(std::string_view program, std::string_view message) {
    const std::string prefix = std::string(program) + ": ";
    // Colon and blank must match too: for "tool", "tool2: x" keeps its start.
    if (message.starts_with(prefix)) message.remove_prefix(prefix.size());
    return prefix + std::string(message);
}

void report_fatal_error(std::string_view program, std::string_view message) {
    std::fprintf(stderr, "%s\n", fatal_error_line(program, message).c_str());
}

}  // namespace vx
