#include <windows.h>

#include <shellapi.h>

#include "common/fatal_error.h"
#include "host/command_line.h"
#include "host/windows_text.h"

namespace vx::platform {

// argv is ignored: the same words, split by the same rules, but in UTF-16.
std::vector<std::string> command_line_arguments(int, char**) {
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (words == nullptr) throw FatalError("cannot read the command line: " + windows_error_text(GetLastError()));
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(utf8_of(words[i]));
    LocalFree(words);
    return arguments;
}

}  // namespace vx::platform
