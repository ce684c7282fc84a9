// Random access to the bytes of a file: the whole file in memory (vxtool, tests) or a file read piece
// by piece (the reader at start-up reads a few kilobytes of its own executable, not all of it).
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

namespace vx::archive {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // The file's name as error messages give it.
    virtual const std::string& name() const = 0;
    virtual std::uint64_t size() const = 0;
    // The `count` bytes at `offset`. Throws vx::FatalError naming the file when they lie past its end
    // or cannot be read; `what` says what was being read ("ELF header").
    virtual std::vector<std::uint8_t> read(std::uint64_t offset, std::size_t count, const char* what) const = 0;
};

class MemoryBytes final : public ByteSource {
public:
    MemoryBytes(std::string name, std::span<const std::uint8_t> bytes) : name_(std::move(name)), bytes_(bytes) {}
    const std::string& name() const override { return name_; }
    std::uint64_t size() const override { return bytes_.size(); }
    std::vector<std::uint8_t> read(std::uint64_t offset, std::size_t count, const char* what) const override;

private:
    std::string name_;
    std::span<const std::uint8_t> bytes_;
};

class FileBytes final : public ByteSource {
public:
    // Throws vx::FatalError naming `path` when it cannot be opened.
    explicit FileBytes(const std::filesystem::path& path);
    const std::string& name() const override { return name_; }
    std::uint64_t size() const override { return size_; }
    std::vector<std::uint8_t> read(std::uint64_t offset, std::size_t count, const char* what) const override;

private:
    std::string name_;
    mutable std::ifstream stream_;
    std::uint64_t size_ = 0;
};

// The whole file. Throws vx::FatalError naming `path` when it cannot be read.
std::vector<std::uint8_t> read_whole_file(const std::filesystem::path& path);

}  // namespace vx::archive
