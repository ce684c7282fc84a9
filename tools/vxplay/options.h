// vxplay's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vx::vxplay {

struct Options {
    std::optional<std::string> script_file;  // standard input when absent
    std::optional<std::string> trace_file;
    std::optional<std::string> audio_file;
    bool help = false;
    bool version = false;
};

// Throws std::invalid_argument with a message for a bad command line.
Options parse_options(const std::vector<std::string>& args);
const char* usage();

}  // namespace vx::vxplay
