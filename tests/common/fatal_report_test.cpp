#include "common/fatal_report.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(FatalErrorLine, NamesTheProgramOnceWhateverTheMessageBeginsWith) {
    struct Case {
        const char* program;
        const char* message;
        const char* line;
    };
    const Case cases[] = {
        // The reader about its own file: the name once.
        {"RO#44.EXE", "RO#44.EXE: blob at ArchiveOffset 7 does not decode: damaged stream",
         "RO#44.EXE: blob at ArchiveOffset 7 does not decode: damaged stream"},
        // About another file: both names.
        {"RO#44.EXE", "RO#44_1.MOD: the module cannot be loaded", "RO#44.EXE: RO#44_1.MOD: the module cannot be loaded"},
        // vxplay running the reader: its own name, then the issue file's.
        {"vxplay", "RO#44.EXE: data block damaged: truncated", "vxplay: RO#44.EXE: data block damaged: truncated"},
        // Only a whole "NAME: " counts as the name.
        {"RO#44.EXE", "RO#44.EXE2: cannot open", "RO#44.EXE: RO#44.EXE2: cannot open"},
        {"RO#44.EXE", "", "RO#44.EXE: "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fatal_error_line(c.program, c.message), c.line) << c.message;
    }
}

}  // namespace
}  // namespace vx
