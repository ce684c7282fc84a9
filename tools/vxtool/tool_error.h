// The error of a vxtool command: its message names the file (and line) and what is wrong. The command
// table prints it and ends with exit code 1.
#pragma once

#include <stdexcept>
#include <string>

namespace vx::tool {

class ToolError : public std::runtime_error {
public:
    explicit ToolError(const std::string& what) : std::runtime_error(what) {}
};

// "file:line: " for messages; line 0 leaves the line out.
inline std::string place(const std::string& file, std::size_t line = 0) {
    return line == 0 ? file + ": " : file + ":" + std::to_string(line) + ": ";
}

}  // namespace vx::tool
