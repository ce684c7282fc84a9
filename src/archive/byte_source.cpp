/*
 * Serves byte ranges from a memory span or from an open file, with one shared range check in front
 * of both, so a caller gets exactly the bytes it asked for or a FatalError. The file variant fixes
 * its size when it is opened and checks later reads against that size.
 */
#include "archive/byte_source.h"

#include <cerrno>
#include <cstring>

#include "common/fatal_error.h"

namespace vx::archive {
namespace {

// Compares by subtraction because offset + count could wrap. In a file of 100 bytes, 10 bytes at
// 90 pass and 11 do not; 0 bytes at 100 pass.
void check_range(const ByteSource& source, std::uint64_t offset, std::size_t count, const char* what) {
    if (offset > source.size() || count > source.size() - offset) {
        throw FatalError(source.name() + ": " + what + " (" + std::to_string(count) + " bytes at byte " +
                         std::to_string(offset) + ") lies past the end of the file (" +
                         std::to_string(source.size()) + " bytes)");
    }
}

}  // namespace

std::vector<std::uint8_t> MemoryBytes::read(std::uint64_t offset, std::size_t count, const char* what) const {
    check_range(*this, offset, count, what);
    const auto first = bytes_.begin() + static_cast<std::ptrdiff_t>(offset);
    return {first, first + static_cast<std::ptrdiff_t>(count)};
}

FileBytes::FileBytes(const std::filesystem::path& path) : name_(path.string()) {
    stream_.open(path, std::ios::binary);
    if (!stream_) throw FatalError(name_ + ": cannot open: " + std::strerror(errno));
    stream_.seekg(0, std::ios::end);
    const auto end = stream_.tellg();
    if (end < 0) throw FatalError(name_ + ": cannot find its size");
    size_ = static_cast<std::uint64_t>(end);
}

std::vector<std::uint8_t> FileBytes::read(std::uint64_t offset, std::size_t count, const char* what) const {
    check_range(*this, offset, count, what);
    std::vector<std::uint8_t> bytes(count);
    // A failed earlier read leaves its error bits set, and with them the seek and read below would
    // fail too.
    stream_.clear();
    stream_.seekg(static_cast<std::streamoff>(offset));
    stream_.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    // A short read sets the fail bit, so a file that shrank after opening throws here instead of
    // returning a buffer padded with zeros.
    if (!stream_) throw FatalError(name_ + ": cannot read " + what + " at byte " + std::to_string(offset));
    return bytes;
}

std::vector<std::uint8_t> read_whole_file(const std::filesystem::path& path) {
    const FileBytes file(path);
    return file.read(0, static_cast<std::size_t>(file.size()), "the file");
}

}  // namespace vx::archive
