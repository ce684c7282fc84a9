// The issue file carries the reader without its debugging sections and still runs; pack takes only the
// reader program as the reader; the reader alone says what it is; --check writes nothing.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include <gtest/gtest.h>

#include "archive/byte_source.h"
#include "archive/issue_file.h"
#include "vxtool/source_fixture.h"

// Each test runs a built program as a child process and judges it by its exit code, what it prints
// and the files it leaves. The packing tests fill a SourceFixture, call write() so that its
// manifest and files are on disk, and only then pack; every later change to the fixture needs
// another write(). The packed issue is also started for real, with this process's environment less
// its display variables, and its output is caught in a file.
extern char** environ;

namespace vx::test {
namespace {

// A file that cannot be opened gives an empty string, not an error, because the stream iterators
// are then at their end at once.
std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Starts `program` in `folder` without a display and with nothing on standard input, lets it run for
// two seconds, then ends it. Returns its standard output.
std::string output_of_a_short_run(const std::filesystem::path& program, const std::filesystem::path& folder) {
    // Output goes to a file and not to a pipe, so the child cannot block on a full pipe while this
    // process sleeps.
    const std::filesystem::path out = folder / "stdout.txt";
    std::vector<std::string> environment;
    // The list ends with a null pointer and holds entries of the form NAME=value. The '=' in each
    // prefix keeps variables whose names merely begin the same way.
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string_view entry(*variable);
        if (!entry.starts_with("DISPLAY=") && !entry.starts_with("WAYLAND_DISPLAY=")) environment.emplace_back(entry);
    }
    std::vector<char*> envp;
    // Pointers are taken only after the vector of strings has stopped growing. A reallocation
    // would move the strings, and short ones keep their characters inside the object, so earlier
    // pointers would dangle.
    for (auto& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string name = program.string();
    char* argv[] = {name.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries out these actions in the order they are added. The folder change comes
    // last, so a relative output path is still taken from the parent's folder, while a relative
    // program path would be looked up in the new one.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = 0;
    // posix_spawn returns the error number instead of setting errno. A failed start comes back as
    // the output text, so the caller's search fails and prints the reason.
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return "cannot start " + name;
    // Without a terminal the reader's output goes out when it ends: it is asked to quit as a desktop
    // asks a program (SIGTERM) once it has had time to ask its question, and killed only if it will not.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    ::kill(pid, SIGTERM);
    int status = 0;
    // With WNOHANG, waitpid gives 0 while the child runs and its pid once it has been reaped,
    // which ends the loop. 50 rounds of 100 ms allow it about five seconds.
    for (int wait = 0; wait < 50 && ::waitpid(pid, &status, WNOHANG) == 0; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // If the loop has already reaped the child, this call gives -1 and not 0, so nothing is
    // killed. After a SIGKILL the blocking wait collects the child, and the output file is
    // complete before it is read.
    if (::waitpid(pid, &status, WNOHANG) == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    const std::string shown = read_text(out);
    return shown;
}

TEST(LeanIssue, TheIssueCarriesTheReaderWithoutDebuggingSectionsAndStillRuns) {
    SourceFixture fixture("lean");
    fixture.write();
    const ToolRun run = fixture.pack();
    ASSERT_EQ(run.exit_code, 0) << run.standard_error;

    const std::uintmax_t reader_bytes = std::filesystem::file_size(reader_program());
    const archive::IssueLayout layout = archive::read_issue_layout(archive::FileBytes(fixture.output()));
    // The end of the image is compared, not the size of the issue, because the issue also carries
    // its archive and could be larger than the reader even with the sections gone.
    EXPECT_LT(layout.image.end, reader_bytes);
    ASSERT_TRUE(layout.tables.has_value());

    // Started as a user starts it, without a display: it reads its tables and asks the music question.
    const std::filesystem::path folder = fixture.root() / "run";
    std::filesystem::create_directories(folder);
    // Without an overwrite option copy_file throws if the target exists, so the run folder must
    // not hold an issue yet.
    std::filesystem::copy_file(fixture.output(), folder / "RO#44.EXE");
    const std::string shown = output_of_a_short_run(folder / "RO#44.EXE", folder);
    EXPECT_NE(shown.find("Akarsz zen"), std::string::npos) << shown;
}

TEST(LeanIssue, OnlyTheReaderProgramIsTakenAsTheReader) {
    SourceFixture fixture("not-a-reader");
    fixture.write();
    // The two programs must be refused for not being the reader, the text file already for not
    // being an executable.
    const struct {
        const char* what;
        std::filesystem::path reader;
        const char* message;
    } cases[] = {
        {"another program", VX_VXPLAY_PATH, "not the VORTAMELLIX reader program"},
        {"vxtool itself", VX_VXTOOL_PATH, "not the VORTAMELLIX reader program"},
        {"a text file", fixture.source() / "issue.txt", "not an executable"},
    };
    for (const auto& c : cases) {
        const ToolRun run = run_vxtool({"pack", fixture.source().string(), "--search", fixture.search().string(),
                                        "--reader", c.reader.string(), "-o", fixture.output().string()});
        EXPECT_EQ(run.exit_code, 1) << c.what;
        EXPECT_NE(run.standard_error.find(c.message), std::string::npos) << c.what << ": " << run.standard_error;
        // All cases share one fixture, so an output left by one of them would also fail those
        // after it.
        EXPECT_FALSE(std::filesystem::exists(fixture.output())) << c.what;
    }
}

TEST(LeanIssue, TheReaderAloneSaysWhatItIsAndHowToMakeAnIssue) {
    const ToolRun run = run_program(reader_program().string(), {});
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_NE(run.standard_error.find("reader program without an issue"), std::string::npos) << run.standard_error;
    EXPECT_NE(run.standard_error.find("vxtool pack"), std::string::npos);
    EXPECT_EQ(run.standard_error.find("/proc/self/exe"), std::string::npos);
}

TEST(PackCheck, ChecksEverythingAndWritesNothing) {
    SourceFixture fixture("check");
    fixture.write();
    const ToolRun good = fixture.pack({"--check"});
    EXPECT_EQ(good.exit_code, 0) << good.standard_error;
    EXPECT_NE(good.standard_error.find("nothing written"), std::string::npos) << good.standard_error;
    EXPECT_FALSE(std::filesystem::exists(fixture.output()));

    // The manifest still names the article, so the check has to fail on the missing file. This
    // relies on write() not leaving the earlier copy on disk.
    fixture.source_files.erase("articles/third.txt");
    fixture.write();
    const ToolRun bad = fixture.pack({"--check"});
    EXPECT_EQ(bad.exit_code, 1);
    EXPECT_NE(bad.standard_error.find("third.txt"), std::string::npos) << bad.standard_error;
    EXPECT_FALSE(std::filesystem::exists(fixture.output()));
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

TEST(PackCheck, WarnsOfArticleLinesPastTheScreenEdgeWithFileLinePageAndRow) {
    SourceFixture fixture("check-lines");
    std::string text;
    for (int line = 1; line <= 45; ++line) {
        const std::size_t characters = line == 2 ? 77 : line == 3 ? 76 : line == 20 ? 240 : line == 43 ? 100 : 40;
        text += std::string(characters, 'x') + "\n";
    }
    fixture.source_files["articles/welcome.txt"] = bytes_of(text);
    fixture.write();
    const ToolRun run = fixture.pack({"--check"});
    EXPECT_EQ(run.exit_code, 0) << run.standard_error;
    const std::string& e = run.standard_error;
    EXPECT_NE(e.find("welcome.txt:2: line 2 is 77 characters long; shown on page 1 at screen row 6, from column 4 it "
                     "runs past the screen's 80 columns and the rest is drawn over the next row"),
              std::string::npos)
        << e;
    EXPECT_EQ(e.find("welcome.txt:3:"), std::string::npos) << e;  // 76 characters end in column 79
    EXPECT_NE(e.find("welcome.txt:20: line 20 is 240 characters long; shown on page 1 at screen row 24, from column 4 "
                     "it runs past the screen's 80 columns down to screen row 27, over the button bar"),
              std::string::npos)
        << e;
    EXPECT_NE(e.find("welcome.txt:43: line 43 is 100 characters long; shown on page 3 at screen row 7"), std::string::npos) << e;
    EXPECT_FALSE(std::filesystem::exists(fixture.output()));
}

// A run code 0xC0 counts no pixel: this viewer draws one, others none. --check says so, once for the
// picture, with the first place; a picture without one gets no such warning.
TEST(PackCheck, WarnsOfARunCodeOfNoPixels) {
    SourceFixture fixture("check-zero-run");
    fixture.write();
    const ToolRun clean = fixture.pack({"--check"});
    EXPECT_EQ(clean.exit_code, 0) << clean.standard_error;
    EXPECT_EQ(clean.standard_error.find("0xC0"), std::string::npos) << clean.standard_error;

    Bytes picture = fixture.source_files.at("pictures/sunrise.pcx");
    const Bytes zero_runs{0xC0, 0x05, 0xC0, 0x06};
    picture.insert(picture.begin() + 128, zero_runs.begin(), zero_runs.end());
    fixture.source_files["pictures/sunrise.pcx"] = picture;
    fixture.write();
    const ToolRun run = fixture.pack({"--check"});
    EXPECT_EQ(run.exit_code, 0) << run.standard_error;
    EXPECT_NE(run.standard_error.find("sunrise.pcx: 2 run codes 0xC0 (a run of no pixels), the first at byte 128: the "
                                      "viewer draws one pixel for each, other programs none"),
              std::string::npos)
        << run.standard_error;
}

}  // namespace
}  // namespace vx::test
