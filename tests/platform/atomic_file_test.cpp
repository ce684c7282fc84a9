#include "host/atomic_file.h"

#include <sys/stat.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "common/fatal_error.h"
#include "support/scratch_folder.h"

namespace vx::platform {
namespace {

using test::file_bytes;
using test::ScratchFolder;

// Much shorter than the 1000 old bytes in the first test, so writing over the old file in place
// would leave a tail that the comparison catches.
const std::vector<std::uint8_t> new_bytes{1, 2, 3, 4, 5};

TEST(AtomicFileWriter, TargetKeepsItsOldBytesUntilCommitThenHoldsExactlyTheNewOnes) {
    ScratchFolder folder("atomic-commit");
    test::write_bytes("OUT.BIN", std::vector<std::uint8_t>(1000, 0xAA));
    AtomicFileWriter writer("OUT.BIN");
    writer.write(new_bytes);
    EXPECT_EQ(file_bytes("OUT.BIN"), std::vector<std::uint8_t>(1000, 0xAA));
    writer.commit();
    EXPECT_EQ(file_bytes("OUT.BIN"), new_bytes);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"OUT.BIN"});
}

TEST(AtomicFileWriter, WithoutCommitNothingIsLeftAndTheTargetIsUntouched) {
    ScratchFolder folder("atomic-discard");
    test::write_bytes("KEEP.BIN", {9, 9});
    {
        // Both writers must be destroyed before the checks, hence the inner block: one has an
        // existing target, the other a name that must never appear.
        AtomicFileWriter writer("KEEP.BIN");
        writer.write(new_bytes);
        AtomicFileWriter fresh("NEW.BIN");
        fresh.write(new_bytes);
    }
    EXPECT_EQ(file_bytes("KEEP.BIN"), (std::vector<std::uint8_t>{9, 9}));
    EXPECT_EQ(folder.names(), std::vector<std::string>{"KEEP.BIN"});
}

TEST(AtomicFileWriter, ExecutableModeGivesTheRunPermissionAndRegularDoesNot) {
    ScratchFolder folder("atomic-mode");
    write_file_atomically("RUN.SH", new_bytes, FileMode::executable);
    write_file_atomically("DATA.BIN", new_bytes, FileMode::regular);
    struct stat run {}, data {};
    ASSERT_EQ(::stat("RUN.SH", &run), 0);
    ASSERT_EQ(::stat("DATA.BIN", &data), 0);
    EXPECT_NE(run.st_mode & S_IXUSR, 0u);
    // For a regular file all three run bits must be off, while the executable above is only
    // required to be runnable by its owner.
    EXPECT_EQ(data.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH), 0u);
    EXPECT_NE(data.st_mode & S_IWUSR, 0u);
}

TEST(AtomicFileWriter, AFolderThatDoesNotExistIsAnErrorNamingTheFile) {
    ScratchFolder folder("atomic-missing-folder");
    try {
        // The constructor itself has to throw, before any byte is written, because the temporary
        // belongs in the same folder as the target.
        AtomicFileWriter writer("no-such-folder/OUT.BIN");
        FAIL() << "created a file in a missing folder";
    } catch (const FatalError& error) {
        EXPECT_NE(std::string(error.what()).find("no-such-folder/OUT.BIN: cannot create"), std::string::npos)
            << error.what();
    }
}

// A file whose write permissions are off is kept, also for root: writing it is an error that says so.
TEST(AtomicFileWriter, AWriteProtectedTargetIsKeptAndTheErrorSaysSo) {
    ScratchFolder folder("atomic-protected");
    test::write_bytes("SAVED.TXT", {7, 7});
    ::chmod("SAVED.TXT", 0444);
    // Replacing a file by renaming needs write permission on the folder, not on the file, and root
    // passes permission checks anyway. The refusal therefore has to come from the writer looking
    // at the mode bits.
    try {
        write_file_atomically("SAVED.TXT", new_bytes);
        ADD_FAILURE() << "no error";
    } catch (const FatalError& error) {
        EXPECT_NE(std::string(error.what()).find("SAVED.TXT: is write-protected, so it was kept"), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(file_bytes("SAVED.TXT"), (std::vector<std::uint8_t>{7, 7}));
    EXPECT_EQ(folder.names(), std::vector<std::string>{"SAVED.TXT"});
}

// Only our own temporary files of the names the caller writes, and only those nobody is writing, are
// removed.
TEST(AtomicFileWriter, StaleTemporariesAreRemovedAndNothingElse) {
    ScratchFolder folder("atomic-stale");
    test::write_bytes(".KALVORIN.MOD.vx44-0badf00d.part", {1});
    test::write_bytes(".VX44TEXT.000.vx44-12345678.part", {2});
    for (const char* other : {".notes.tmp", ".KALVORIN.MOD.12345678.tmp", ".x.vx44-1234567.part", "a.vx44-12345678.part",
                              ".notes.txt.vx44-deadbeef.part"}) {
        test::write_bytes(other, {3});
    }
    AtomicFileWriter busy("BUSY.BIN");
    busy.write(new_bytes);
    const auto own = [](std::string_view name) { return name != "notes.txt"; };
    EXPECT_EQ(remove_stale_temporaries(".", own), 2u);
    std::vector<std::string> left = folder.names();
    EXPECT_EQ(left.size(), 6u);
    EXPECT_EQ(std::count_if(left.begin(), left.end(), [](const std::string& n) { return n.starts_with(".BUSY.BIN.vx44-"); }), 1);
    for (const char* gone : {".KALVORIN.MOD.vx44-0badf00d.part", ".VX44TEXT.000.vx44-12345678.part"}) {
        EXPECT_EQ(std::find(left.begin(), left.end(), gone), left.end()) << gone;
    }
    busy.commit();
    EXPECT_EQ(file_bytes("BUSY.BIN"), new_bytes);
}

}  // namespace
}  // namespace vx::platform
