#include "platform/atomic_file.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "common/fatal_error.h"
#include "support/scratch_folder.h"

namespace vx::platform {
namespace {

using test::file_bytes;
using test::ScratchFolder;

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
    EXPECT_EQ(data.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH), 0u);
    EXPECT_NE(data.st_mode & S_IWUSR, 0u);
}

TEST(AtomicFileWriter, AFolderThatDoesNotExistIsAnErrorNamingTheFile) {
    ScratchFolder folder("atomic-missing-folder");
    try {
        AtomicFileWriter writer("no-such-folder/OUT.BIN");
        FAIL() << "created a file in a missing folder";
    } catch (const FatalError& error) {
        EXPECT_NE(std::string(error.what()).find("no-such-folder/OUT.BIN: cannot create"), std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace vx::platform
