// vxtool's subcommands. Each one is a function that takes the words after its name and returns the
// exit code. Failures throw: a UsageError for wrong arguments (exit code 2, with the command's usage),
// any other exception for a failure of the work (exit code 1); the message names the file.
//
// Adding a command: one line in VXTOOL_COMMANDS (command_table.cpp) and its own source file that
// defines `int NAME_command(std::span<const std::string> arguments)` in namespace vx::tool.
#pragma once

#include <span>
#include <stdexcept>
#include <string>

namespace vx::tool {

class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& what) : std::runtime_error(what) {}
};

struct Command {
    const char* name;
    const char* arguments;  // the usage after "vxtool NAME"
    const char* summary;    // one line for --help
    int (*run)(std::span<const std::string> arguments);
};

std::span<const Command> commands();

}  // namespace vx::tool
