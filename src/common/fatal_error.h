// The one error type of the program's fatal failures (an archive that cannot be opened, a blob that
// does not decode, a file that cannot be written, a module that cannot be loaded). It is thrown where
// the failure happens and caught once at the top (run_reader in shell/reader.cpp, and the entry point
// of each tool), which writes its message as one line on standard error; the reader then takes its
// orderly way out through leave_program with exit_code::fatal_error.
#pragma once

#include <stdexcept>
#include <string>

namespace vx {

class FatalError : public std::runtime_error {
public:
    explicit FatalError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace vx
