// The one error type of the reader's fatal failures (an archive that cannot be opened, a blob that
// does not decode, a file that cannot be written, a module that cannot be loaded). It is thrown where
// the failure happens and caught once at the top (shell/reader_main.cpp), which writes its message as
// one line on standard error and takes the orderly way out through leave_program with exit code 3.
#pragma once

#include <stdexcept>
#include <string>

namespace vx {

class FatalError : public std::runtime_error {
public:
    explicit FatalError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace vx
