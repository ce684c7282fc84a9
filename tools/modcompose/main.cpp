// modcompose SCORE OUTPUT.mod: turns a score into a ProTracker module.

#include "module.h"
#include "score_parser.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string_view>

// Returns 0 on success or when help is asked for, 2 on a wrong number of arguments, and 1 when
// reading, composing or writing fails.
int main(int argc, char** argv) {
    constexpr const char* usage =
        "usage: modcompose SCORE OUTPUT.mod\n"
        "  turns a score (a text file of instruments, parts, patterns and an order) into a 4-channel\n"
        "  ProTracker module whose samples are synthesized; the format is described in score-format.md\n";
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::cout << usage;
        return 0;
    }
    if (argc != 3) {
        std::cerr << usage;
        return 2;
    }
    const std::string score_path = argv[1];
    const std::filesystem::path output = argv[2];
    try {
        using namespace vx::modcompose;
        // The whole module is built in memory before the output is opened, so a fault in the score
        // leaves an existing module untouched.
        const auto bytes = write_mod(compose(read_score_file(score_path), score_path));
        // Written under a temporary name and renamed, so a failed run leaves no half-written module.
        std::filesystem::path temporary = output;
        // "song.mod" becomes "song.mod.part" in the same directory, which keeps the rename within
        // one directory.
        temporary += ".part";
        {
            // The inner block closes the stream before the file is renamed.
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            // A failed open or write shows here too, because the stream keeps its error state.
            if (!out.flush()) {
                std::cerr << output.string() << ": cannot write the module\n";
                return 1;
            }
        }
        std::filesystem::rename(temporary, output);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
