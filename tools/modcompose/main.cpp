// vx_modcompose SCORE OUTPUT.mod: turns a score into a ProTracker module.

#include "module.h"
#include "score_parser.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: vx_modcompose SCORE OUTPUT.mod\n";
        return 2;
    }
    const std::string score_path = argv[1];
    const std::filesystem::path output = argv[2];
    try {
        using namespace vx::modcompose;
        const auto bytes = write_mod(compose(read_score_file(score_path), score_path));
        // Written under a temporary name and renamed, so a failed run leaves no half-written module.
        std::filesystem::path temporary = output;
        temporary += ".part";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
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
