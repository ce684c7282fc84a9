// vxtool's issue commands (listed in command_table.cpp). Each takes the words after its name and
// returns the exit code; wrong arguments throw UsageError, failed work ToolError or FatalError.
//   pack SOURCE-FOLDER [-o OUT] [--search DIR]... [--reader PATH] [--transliterate] [--allow-outside]
//   list FILE
//   extract FILE DIR
#pragma once

#include <span>
#include <string>

namespace vx::tool {

int pack_command(std::span<const std::string> arguments);
int list_command(std::span<const std::string> arguments);
int extract_command(std::span<const std::string> arguments);

}  // namespace vx::tool
