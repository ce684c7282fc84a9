// Reading and writing whole files for the build-time generators, with errors that name the file.
#pragma once

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace vx::tools {

inline std::string read_whole_file(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    if (!in) throw std::runtime_error(name + ": cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void write_whole_file(const std::string& name, const std::string& contents) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << contents;
    if (!out.flush()) throw std::runtime_error(name + ": cannot be written");
}

}  // namespace vx::tools
