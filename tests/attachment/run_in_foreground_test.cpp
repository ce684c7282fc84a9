// The terminal text screen's way of running the program: with the reader's own standard streams,
// waited for; and the message of a program that cannot be started, as it stands on the text screen.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "attachment_fixture.h"
#include "backends/headless/headless_backend.h"
#include "host/command/run_in_foreground.h"
#include "platform/platform.h"

namespace vx::platform {
namespace {

// The program is started from the current folder: each case runs in a fresh folder of its own.
class InScratchFolder {
public:
    explicit InScratchFolder(const std::string& name) : previous_(std::filesystem::current_path()) {
        const std::filesystem::path folder = std::filesystem::path(VX_TEST_TMP) / name;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::filesystem::current_path(folder);
    }
    ~InScratchFolder() { std::filesystem::current_path(previous_); }

private:
    std::filesystem::path previous_;
};

void write_program(const std::string& name, const std::string& body) {
    std::ofstream(name) << "#!/bin/sh\n" << body;
    std::filesystem::permissions(name, std::filesystem::perms::owner_all);
}

std::string text_row(const Vga& vga, int row) {
    std::string text;
    for (int column = 0; column < Vga::text_columns; ++column) {
        text += static_cast<char>(vga.text()[static_cast<std::size_t>(row * Vga::text_columns + column)].character);
    }
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(RunInForeground, RunsTheProgramWithItsArgumentsAndWaitsForIt) {
    InScratchFolder folder("foreground-run");
    write_program("FG.RUN", "sleep 0.2\nprintf 'ran %s\\n' \"$1\" > out.txt\nexit 5\n");
    HeadlessBackend backend("");
    Platform pc(backend, nullptr);
    run_in_foreground(pc, {"FG.RUN", "x;y"}, -1);
    EXPECT_EQ(test::read_text("out.txt"), "ran x;y\n");
}

TEST(StartFailure, TheMessageStandsOnTheTextScreen) {
    InScratchFolder folder("foreground-missing");
    HeadlessBackend backend("");
    Platform pc(backend, nullptr);
    pc.set_text_mode();
    run_in_foreground(pc, {"MISSING.RUN"}, -1);
    EXPECT_EQ(text_row(pc.vga(), 1), "Cannot start MISSING.RUN: No such file or directory");
}

}  // namespace
}  // namespace vx::platform
