// An issue's source folder made by a test from tiny generated files, and vxtool run on it as a user
// runs it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace vx::test {

using Bytes = std::vector<std::uint8_t>;

struct ToolRun {
    int exit_code = -1;
    std::string standard_output;
    std::string standard_error;
};

// Runs vxtool with `arguments` (no shell in between) and collects its output.
ToolRun run_vxtool(const std::vector<std::string>& arguments);
// The same for any program.
ToolRun run_program(const std::string& program, const std::vector<std::string>& arguments);

Bytes bytes_of(const std::string& text);
Bytes read_file(const std::filesystem::path& path);

// The fixture issue: six pages, three articles, a picture, an attachment, the five fixed blobs (the
// modules in a separate search folder), 20 credits lines and 11 music-menu lines. Every file can be
// replaced before write().
class SourceFixture {
public:
    // The folders go under the tests' scratch folder, named after `name` and the process.
    explicit SourceFixture(const std::string& name);

    std::vector<std::string> manifest;            // issue.txt, one entry a line
    std::map<std::string, Bytes> source_files;    // relative to the source folder
    std::map<std::string, Bytes> search_files;    // relative to the search folder

    // Writes the folders (emptied first).
    void write() const;
    // vxtool pack of the source folder into `output()`, with the reader program of the build.
    ToolRun pack(const std::vector<std::string>& extra = {}) const;

    std::filesystem::path root() const { return root_; }
    std::filesystem::path source() const { return root_ / "source"; }
    std::filesystem::path search() const { return root_ / "generated"; }
    std::filesystem::path output() const { return root_ / "RO#44.EXE"; }

private:
    std::filesystem::path root_;
};

// The test program's own file: an ELF with nothing behind its image, but not the reader.
std::filesystem::path own_executable();
// The reader program of the build (with its debugging sections).
std::filesystem::path reader_program();

}  // namespace vx::test
