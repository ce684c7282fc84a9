// Writing a file so that it appears complete or not at all: the bytes go to a temporary file in the
// target's folder, which replaces the target by a rename only once every byte is written and synced.
// An existing file of the target's name is therefore never left half-overwritten, and a short write
// (a full disk, a file-size limit) is an error instead of a silent truncation. A target whose write
// permissions are all off (chmod a-w) is kept: writing it is an error that says so.
//
// The temporary file is ".NAME.vx44-XXXXXXXX.part" (eight hex digits), locked while it is written;
// one that a killed process left behind is removed by remove_stale_temporaries at the next start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>

namespace vx::platform {

enum class FileMode {
    regular,     // rw for everyone the umask allows (0666 & ~umask)
    executable,  // also runnable (0777 & ~umask): the attachment, the issue file
};

class AtomicFileWriter {
public:
    // Creates the temporary file beside `target`. Throws vx::FatalError naming `target` when it cannot.
    explicit AtomicFileWriter(std::filesystem::path target, FileMode mode = FileMode::regular);
    // Without a successful commit() the temporary file is removed and the target left as it was.
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Appends `bytes`; throws vx::FatalError naming the target when not all of them are written.
    void write(std::span<const std::uint8_t> bytes);
    // Syncs, closes and renames the temporary file onto the target. Throws vx::FatalError on failure.
    void commit();

    const std::filesystem::path& target() const { return target_; }
    std::uint64_t bytes_written() const { return bytes_written_; }

private:
    void discard() noexcept;

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int descriptor_ = -1;
    std::uint64_t bytes_written_ = 0;
    bool committed_ = false;
};

// Removes the temporary files of AtomicFileWriter in `folder` that nobody is writing any more (left by
// a process that was killed or lost its power) and whose target's name `is_own_name` takes (the names
// the caller itself writes: another program's temporaries of other names are its own business), and
// nothing else. Returns how many it removed.
std::size_t remove_stale_temporaries(const std::filesystem::path& folder,
                                     const std::function<bool(std::string_view)>& is_own_name) noexcept;

// The whole file at once, through an AtomicFileWriter.
void write_file_atomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                           FileMode mode = FileMode::regular);

}  // namespace vx::platform
