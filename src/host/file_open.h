// Opening a file by its std::filesystem::path for the C stdio calls: the path's own characters reach
// the system (UTF-16 names on Windows, where a path's c_str() is wide), and "b" modes are binary.
#pragma once

#include <cstdio>
#include <filesystem>

namespace vx::platform {

// std::fopen's modes; null (with errno set) when the file cannot be opened.
std::FILE* open_file(const std::filesystem::path& path, const char* mode);

// std::remove and std::rename by path: 0 on success, as they return.
int remove_file(const std::filesystem::path& path);
int rename_file(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace vx::platform
