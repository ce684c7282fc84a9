#include "host/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "common/fatal_error.h"

namespace vx::platform {
namespace {

std::string system_error_text(int error_number) { return std::strerror(error_number); }

constexpr std::string_view temporary_mark = ".vx44-";
constexpr std::string_view temporary_end = ".part";

std::filesystem::path temporary_name_beside(const std::filesystem::path& target, std::uint32_t tag) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(tag));
    // A hidden name in the same folder, so that the rename never crosses file systems, and one that
    // says whose it is: ".NAME.vx44-0123abcd.part".
    return target.parent_path() /
           ("." + target.filename().string() + std::string(temporary_mark) + hex + std::string(temporary_end));
}

bool is_hex_digit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// The target's name of `name` when it is one of ours: ".", the name, ".vx44-", eight hex digits, ".part".
std::optional<std::string_view> target_of_temporary(std::string_view name) {
    constexpr std::size_t tail = temporary_mark.size() + 8 + temporary_end.size();
    if (name.size() < 2 + tail || name.front() != '.' || !name.ends_with(temporary_end)) return std::nullopt;
    const std::string_view marked = name.substr(name.size() - tail);
    const bool ours = marked.starts_with(temporary_mark) &&
                      std::all_of(marked.begin() + static_cast<std::ptrdiff_t>(temporary_mark.size()),
                                  marked.end() - static_cast<std::ptrdiff_t>(temporary_end.size()), is_hex_digit);
    if (!ours) return std::nullopt;
    return name.substr(1, name.size() - 1 - tail);
}

// A file whose every write permission is off: its owner protected it (chmod a-w), and the reader
// must not replace it, also when it runs as root.
bool is_write_protected(const std::filesystem::path& target) {
    struct stat status {};
    if (::stat(target.c_str(), &status) != 0) return false;
    return S_ISREG(status.st_mode) && (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// `path` still leads to the open file `fd` (not removed, not replaced by another file).
bool names_file(const std::filesystem::path& path, int fd) {
    struct stat by_name {}, by_descriptor {};
    return ::lstat(path.c_str(), &by_name) == 0 && ::fstat(fd, &by_descriptor) == 0 &&
           by_name.st_dev == by_descriptor.st_dev && by_name.st_ino == by_descriptor.st_ino;
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target, FileMode mode) : target_(std::move(target)) {
    if (target_.filename().empty()) {
        throw FatalError(target_.string() + ": cannot create: not a file name");
    }
    if (is_write_protected(target_)) {
        throw FatalError(target_.string() + ": is write-protected, so it was kept; make it writable or remove it "
                         "to let the reader write it");
    }
    // The umask applies to the mode given to open(), as for any newly created file.
    const mode_t permissions = mode == FileMode::executable ? 0777 : 0666;
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::filesystem::path candidate = temporary_name_beside(target_, random());
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            throw FatalError(target_.string() + ": cannot create: " + system_error_text(errno));
        }
        // Locked while it is written: a later start tells a stale temporary file from one that
        // another reader in the same folder is writing right now. Between the open and the lock a
        // sweep may have taken the file for a stale one and removed it: then the name no longer
        // leads to this file, and another name is tried.
        if (::flock(fd, LOCK_EX) == 0 && names_file(candidate, fd)) {
            descriptor_ = fd;
            temporary_ = std::move(candidate);
            return;
        }
        ::close(fd);
    }
    throw FatalError(target_.string() + ": cannot create: no free temporary name");
}

AtomicFileWriter::~AtomicFileWriter() {
    if (!committed_) discard();
}

void AtomicFileWriter::discard() noexcept {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

void AtomicFileWriter::write(std::span<const std::uint8_t> bytes) {
    if (descriptor_ < 0) throw FatalError(target_.string() + ": write after the file was closed");
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            throw FatalError(target_.string() + ": write failed after " + std::to_string(bytes_written_) +
                             " bytes: " + system_error_text(errno));
        }
        if (written == 0) {
            throw FatalError(target_.string() + ": write failed after " + std::to_string(bytes_written_) +
                             " bytes: nothing written");
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
        bytes_written_ += static_cast<std::uint64_t>(written);
    }
}

void AtomicFileWriter::commit() {
    if (descriptor_ < 0) throw FatalError(target_.string() + ": commit after the file was closed");
    if (::fsync(descriptor_) != 0) {
        throw FatalError(target_.string() + ": cannot sync: " + system_error_text(errno));
    }
    // Renamed while the lock is held, so that no sweep can take the file for a stale one between
    // the last byte and the rename; closed (and unlocked) only once it carries the target's name.
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        throw FatalError(target_.string() + ": cannot replace: " + system_error_text(errno));
    }
    temporary_.clear();
    const int fd = descriptor_;
    descriptor_ = -1;
    if (::close(fd) != 0) {
        throw FatalError(target_.string() + ": cannot close: " + system_error_text(errno));
    }
    temporary_.clear();
    committed_ = true;
}

std::size_t remove_stale_temporaries(const std::filesystem::path& folder,
                                     const std::function<bool(std::string_view)>& is_own_name) noexcept {
    std::size_t removed = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        const auto target = target_of_temporary(name);
        if (!target || !is_own_name(*target) || !entry.is_regular_file(error) || entry.is_symlink(error)) continue;
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        // Only a file nobody holds locked, and only while the name still leads to it: the writer
        // that made it may have renamed it to its target since, and a new writer taken the name.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && names_file(entry.path(), fd) && ::unlink(entry.path().c_str()) == 0) {
            ++removed;
        }
        ::close(fd);
    }
    return removed;
}

}  // namespace vx::platform
