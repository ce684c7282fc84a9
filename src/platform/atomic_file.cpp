#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "common/fatal_error.h"

namespace vx::platform {
namespace {

std::string system_error_text(int error_number) { return std::strerror(error_number); }

std::filesystem::path temporary_name_beside(const std::filesystem::path& target, std::uint32_t tag) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(tag));
    // A hidden name in the same folder, so that the rename never crosses file systems.
    return target.parent_path() / ("." + target.filename().string() + suffix);
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target, FileMode mode) : target_(std::move(target)) {
    if (target_.filename().empty()) {
        throw FatalError(target_.string() + ": cannot create: not a file name");
    }
    // The umask applies to the mode given to open(), as for any newly created file.
    const mode_t permissions = mode == FileMode::executable ? 0777 : 0666;
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::filesystem::path candidate = temporary_name_beside(target_, random());
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
        if (fd >= 0) {
            descriptor_ = fd;
            temporary_ = std::move(candidate);
            return;
        }
        if (errno != EEXIST) {
            throw FatalError(target_.string() + ": cannot create: " + system_error_text(errno));
        }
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
    // One call may take only part of the span: if 4 of 10 bytes are written, the next round offers
    // the remaining 6. An empty span writes nothing.
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
        if (written < 0) {
            // Interrupted before any byte was taken, so the same span is offered again.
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
    // The data must reach the disk before the rename, or a power loss could leave the target's
    // name on incomplete contents.
    if (::fsync(descriptor_) != 0) {
        throw FatalError(target_.string() + ": cannot sync: " + system_error_text(errno));
    }
    const int fd = descriptor_;
    // Cleared before the close, so that discard() does not close the same number again if a later
    // step throws; it still unlinks the temporary file.
    descriptor_ = -1;
    if (::close(fd) != 0) {
        throw FatalError(target_.string() + ": cannot close: " + system_error_text(errno));
    }
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        throw FatalError(target_.string() + ": cannot replace: " + system_error_text(errno));
    }
    temporary_.clear();
    committed_ = true;
}

void write_file_atomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                           FileMode mode) {
    // If write() or commit() throws, this object's destructor deletes the temporary file on the
    // way out.
    AtomicFileWriter writer(target, mode);
    writer.write(bytes);
    writer.commit();
}

}  // namespace vx::platform
