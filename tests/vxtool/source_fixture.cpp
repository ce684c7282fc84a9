/*
 * Builds a small issue on disk and runs programs on it as child processes. The SourceFixture
 * constructor only fills the manifest and the two file maps in memory, so a test may change them
 * before write() puts them on disk, and pack() needs those folders to be there. Programs run
 * through run_program, which sends both output streams to files and reads them back once the child
 * has ended. The process id in the folder and capture names keeps parallel test processes apart.
 */
#include "vxtool/source_fixture.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "support/fixture_content.h"

// POSIX leaves the declaration of environ to the program; run_program hands it to the child, which
// so inherits this process's environment.
extern char** environ;

namespace vx::test {
namespace {

// Parent folders come first because names such as art/title.pcx lie in subfolders that nothing
// else creates.
void write_file(const std::filesystem::path& path, const Bytes& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Gives an empty string when the file cannot be opened.
std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A box line of 60 characters: a label, then filler.
std::string box_line(const std::string& label, std::size_t characters_in_label) {
    // The caller counts the characters because size() counts UTF-8 bytes: "Kredit 10 ő" is 11
    // characters but 12 bytes, and gets 49 dots. The count must not exceed 60, or the unsigned
    // subtraction wraps.
    return label + std::string(60 - characters_in_label, '.');
}

}  // namespace

Bytes bytes_of(const std::string& text) { return {text.begin(), text.end()}; }

// Opening at the end makes tellg() the file's size. A file that cannot be opened gives the same
// empty result as an empty one.
Bytes read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    Bytes bytes(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

std::filesystem::path own_executable() { return std::filesystem::read_symlink("/proc/self/exe"); }

std::filesystem::path reader_program() { return VX_VXREADER_PATH; }

ToolRun run_vxtool(const std::vector<std::string>& arguments) { return run_program(VX_VXTOOL_PATH, arguments); }

// Blocks until the child ends. Calls within one process reuse the same two capture files, so they
// must not overlap; the texts are copied into the result before the next call truncates them.
ToolRun run_program(const std::string& program, const std::vector<std::string>& arguments) {
    // Per process: ctest may run several of these tests at once.
    const std::string run = std::to_string(::getpid());
    const std::filesystem::path out = std::filesystem::path(VX_ISSUE_TEST_TMP) / ("stdout-" + run + ".txt");
    const std::filesystem::path err = std::filesystem::path(VX_ISSUE_TEST_TMP) / ("stderr-" + run + ".txt");
    std::filesystem::create_directories(VX_ISSUE_TEST_TMP);
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of `words`, which must stay unchanged until the spawn.
    // The closing null marks the end of the list.
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so `program` has to be a path. It returns an error number
    // instead of setting errno.
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start " + program);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit status and is reported as -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_text(out), read_text(err)};
}

SourceFixture::SourceFixture(const std::string& name)
    : root_(std::filesystem::path(VX_ISSUE_TEST_TMP) / (name + "-" + std::to_string(::getpid()))) {
    // The line numbers noted beside entries count from 1 in the written issue.txt, so an entry
    // added or removed shifts all that follow.
    manifest = {
        "# fixture issue",
        "title-picture  art/title.pcx",
        "intro-picture  art/intro.pic",
        "intro-module   intro.mod",
        "module-1       one.mod",
        "module-2       two.mod",
        "credits        credits.txt",
        "music-lines    music-lines.txt",
        "page",
        "heading    VORTAMELLIX",                         // line 10
        "article    Beköszöntő          articles/welcome.txt",
        "picture    Napkelte            pictures/sunrise.pcx",
        "",
        "blank",
        "right",                                          // line 15
        "heading    PROGRAMOZÁS",
        "article    Árvíztűrő tükörfúrógép\tarticles/drill.txt",
        "attachment VXKVIZ44.SH         files/VXKVIZ44.SH",
        "page",
        "heading    MÁSODIK",                             // line 20
        "article    Harmadik cikk  articles/third.txt",
        "page",
        "heading    HARMADIK",
        "page",
        "heading    NEGYEDIK",                            // line 25
        "page",
        "heading    ÖTÖDIK",
        "page",
        "heading    HATODIK",
    };
    // Pixels use only indices 0 to 6: at x = 8, y = 6 the index is (2 + 6) % 7 = 1.
    const auto small_picture = make_pcx(
        32, 16, [](int x, int y) { return static_cast<std::uint8_t>((x / 4 + y) % 7); },
        [](int i) { return static_cast<std::uint32_t>(i * 0x102030); });
    source_files["art/title.pcx"] = small_picture;
    source_files["art/intro.pic"] = make_intro_picture();
    source_files["pictures/sunrise.pcx"] = small_picture;
    source_files["articles/welcome.txt"] = bytes_of("Üdvözlünk a 44. számban!\nSzép napot ő és ű betűkkel.\n\tTabbal kezdődő sor\n");
    std::string drill;
    for (int i = 1; i <= 25; ++i) drill += "Sor " + std::to_string(i) + ": árvíztűrő tükörfúrógép\n";
    source_files["articles/drill.txt"] = bytes_of(drill);
    source_files["articles/third.txt"] = bytes_of("Rövid.\n");
    source_files["files/VXKVIZ44.SH"] = bytes_of("#!/bin/sh\necho kvíz\n");
    std::string credits;
    // Numbers start at 10 to stay two digits wide, 10 to 29, which keeps every label at the 11
    // characters passed here.
    for (int i = 0; i < 20; ++i) credits += box_line("Kredit " + std::to_string(10 + i) + " ő", 11) + "\n";
    source_files["credits.txt"] = bytes_of(credits);
    std::string music;
    for (int i = 0; i < 11; ++i) music += box_line("║ Zene " + std::to_string(10 + i), 9) + "\n";
    source_files["music-lines.txt"] = bytes_of(music);
    // The manifest names the modules without a folder, and they are written under search() rather
    // than source().
    search_files["intro.mod"] = make_module(4);
    search_files["one.mod"] = make_module(3);
    search_files["two.mod"] = make_module(5);
}

// Clears the whole root, so files from an earlier write() cannot linger; a packed output() there
// goes too.
void SourceFixture::write() const {
    std::filesystem::remove_all(root_);
    std::string text;
    for (const auto& line : manifest) text += line + "\n";
    write_file(source() / "issue.txt", bytes_of(text));
    for (const auto& [path, bytes] : source_files) write_file(source() / path, bytes);
    for (const auto& [path, bytes] : search_files) write_file(search() / path, bytes);
}

// `extra` goes after the fixed arguments, so a test can add options to the usual command line.
ToolRun SourceFixture::pack(const std::vector<std::string>& extra) const {
    std::vector<std::string> arguments{"pack", source().string(), "--search", search().string(), "--reader",
                                       reader_program().string(), "-o", output().string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return run_vxtool(arguments);
}

}  // namespace vx::test
