// vxtool new: writes the source folder of a new issue, which vxtool pack builds at once.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "command_table.h"
#include "host/utf8_path.h"
#include "skeleton.h"
#include "tool_error.h"

namespace vx::tool {

int new_command(std::span<const std::string> arguments) {
    if (arguments.size() != 1 || arguments[0].starts_with("-")) throw UsageError("give the folder to write");
    const std::filesystem::path folder = platform::path_from_utf8(arguments[0]);
    std::error_code error;
    if (std::filesystem::exists(folder, error) && !std::filesystem::is_empty(folder, error)) {
        throw ToolError(place(folder.string()) + "already exists and is not empty; vxtool new writes a new folder");
    }
    const SkeletonFiles files = skeleton_files();
    for (const auto& [name, bytes] : files) {
        const std::filesystem::path path = folder / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) throw ToolError(place(path.string()) + "cannot be written");
    }
    std::cout << "vxtool: wrote a new issue into " << folder.string() << " (" << files.size()
              << " files); build it with\n  vxtool pack " << folder.string() << " -o RO#44.EXE\n";
    return 0;
}

}  // namespace vx::tool
