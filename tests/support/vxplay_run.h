// Runs vxplay in a folder with a script, as a user would run it, and collects what it left.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/png/png_file.h"

namespace vx::test {

struct VxplayResult {
    int exit_code = -1;
    std::string standard_error;
    std::vector<std::string> trace;  // the events, without their frame numbers
};

// `extra_args` are passed before --script. The script is written to the folder as script.txt.
VxplayResult run_vxplay(const std::filesystem::path& folder, const std::string& script,
                        const std::vector<std::string>& extra_args = {});

// True when some trace line begins with `prefix`.
bool traced(const VxplayResult& result, const std::string& prefix);
// Index of the first trace line beginning with `prefix` at or after `from`, or -1.
int trace_index(const VxplayResult& result, const std::string& prefix, int from = 0);

platform::PngPicture read_shot(const std::filesystem::path& folder, const std::string& name);

}  // namespace vx::test
