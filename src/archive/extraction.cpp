#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "archive/archive.h"
#include "common/fatal_error.h"
#include "host/file_open.h"

namespace vx::archive {
namespace {

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using ArchiveFile = std::unique_ptr<std::FILE, CloseFile>;

std::string blob_name(std::uint32_t offset) { return "blob at archive offset " + std::to_string(offset); }

// Forward by `distance` bytes, in steps that fit a long also where it has only 32 bits.
bool seek_forward(std::FILE* file, std::uint32_t distance) {
    constexpr std::uint32_t longest_step = std::numeric_limits<std::int32_t>::max();
    do {
        const std::uint32_t step = std::min(distance, longest_step);
        if (std::fseek(file, static_cast<long>(step), SEEK_CUR) != 0) return false;
        distance -= step;
    } while (distance > 0);
    return true;
}

// Open and position: RO#44.EXE in the current folder, blob_table[0] bytes from its end, then forward
// by the ArchiveOffset.
ArchiveFile open_archive_at(ArchiveState& a, std::uint32_t offset) {
    a.trace.trace_event("open " + a.issue_file);
    ArchiveFile file(platform::open_file(a.issue_file, "rb"));
    if (!file) throw FatalError(a.issue_file + ": cannot open: " + std::strerror(errno));
    const std::int32_t from_end = a.issue.blob_table[data::blob_archive_length];
    if (std::fseek(file.get(), from_end, SEEK_END) != 0) {
        throw FatalError(a.issue_file + ": cannot seek to the archive, " +
                         std::to_string(-static_cast<std::int64_t>(from_end)) + " bytes before the end: " +
                         std::strerror(errno));
    }
    if (!seek_forward(file.get(), offset)) {
        throw FatalError(a.issue_file + ": cannot seek to the " + blob_name(offset) + ": " +
                         std::strerror(errno));
    }
    return file;
}

// Reads on from the file's position; it does not stop at the blob's end (explode stops at the end
// code). A read error counts as the end of the input.
std::size_t read_archive(std::uint8_t* buffer, std::size_t wanted, void* context) {
    return std::fread(buffer, 1, wanted, static_cast<std::FILE*>(context));
}

struct ExplodeCall {
    std::FILE* archive;
    codec::WriteCallback write;
    void* write_context;
};

std::size_t read_for_call(std::uint8_t* buffer, std::size_t wanted, void* context) {
    return read_archive(buffer, wanted, static_cast<ExplodeCall*>(context)->archive);
}

void write_for_call(const std::uint8_t* data, std::size_t count, void* context) {
    const auto& call = *static_cast<ExplodeCall*>(context);
    call.write(data, count, call.write_context);
}

struct WorkBufferSink {
    ArchiveState& state;
    bool overflowed = false;
};

// Copies the chunk to WorkBuffer offset 9 + work_length and keeps one 0xFF right after it. A chunk
// that would run past the 0xFF's last place (65,535) is not copied; the caller reports it.
void append_to_work_buffer(const std::uint8_t* data, std::size_t count, void* context) {
    auto& sink = *static_cast<WorkBufferSink*>(context);
    if (sink.overflowed || sink.state.work_length + count > work_capacity) {
        sink.overflowed = true;
        return;
    }
    const std::size_t at = work_data_offset + sink.state.work_length;
    std::copy_n(data, count, sink.state.work_buffer.begin() + static_cast<std::ptrdiff_t>(at));
    sink.state.work_buffer[at + count] = 0xFF;
    sink.state.work_length = static_cast<std::uint16_t>(sink.state.work_length + count);
}

struct FileSink {
    platform::AtomicFileWriter& writer;
    std::optional<std::string> failure;  // the first write error; later chunks are dropped
};

void write_to_file(const std::uint8_t* data, std::size_t count, void* context) {
    auto& sink = *static_cast<FileSink*>(context);
    if (sink.failure) return;
    try {
        sink.writer.write({data, count});
    } catch (const FatalError& error) {
        sink.failure = error.what();
    }
}

// Compares the exploded bytes with a file's, chunk by chunk.
struct CompareSink {
    std::ifstream file;
    bool differs = false;
};

void compare_with_file(const std::uint8_t* data, std::size_t count, void* context) {
    auto& sink = *static_cast<CompareSink*>(context);
    if (sink.differs) return;
    std::vector<char> held(count);
    sink.file.read(held.data(), static_cast<std::streamsize>(count));
    sink.differs = static_cast<std::size_t>(sink.file.gcount()) != count ||
                   !std::equal(held.begin(), held.end(), data, [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

// A regular file whose every write permission is off (chmod a-w, or a folder copied with its
// permissions kept).
bool is_write_protected(const std::string& name) {
    std::error_code error;
    const auto status = std::filesystem::status(name, error);
    using std::filesystem::perms;
    return !error && std::filesystem::is_regular_file(status) &&
           (status.permissions() & (perms::owner_write | perms::group_write | perms::others_write)) == perms::none;
}

// Runs explode over the opened and positioned archive.
codec::ExplodeOutcome explode_from(ArchiveState& a, std::FILE* archive, codec::WriteCallback write, void* context) {
    ExplodeCall call{archive, write, context};
    return codec::explode(read_for_call, write_for_call, *a.explode_work_area, &call);
}

void check_decoded(const codec::ExplodeOutcome& outcome, std::uint32_t offset) {
    if (outcome.result != codec::ExplodeResult::ok) {
        throw DamagedBlob(offset, std::string("does not decode: ") + codec::to_string(outcome.result));
    }
}

}  // namespace

void explode_blob(ArchiveState& a, std::uint32_t offset, codec::WriteCallback write, void* context) {
    const ArchiveFile file = open_archive_at(a, offset);
    check_decoded(explode_from(a, file.get(), write, context), offset);
}

void extract_to_buffer(ArchiveState& a, std::uint32_t offset) {
    a.work_length = 0;
    WorkBufferSink sink{a};
    explode_blob(a, offset, append_to_work_buffer, &sink);
    if (sink.overflowed) {
        throw DamagedBlob(offset, "is longer than the 65526 bytes the reader's buffer holds");
    }
}

void extract_to_file(ArchiveState& a, std::uint32_t offset, const std::string& name, platform::FileMode mode) {
    // The name may come from the issue (the attachment's title): it must stay a plain name of the
    // current folder, so that nothing is ever written elsewhere.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
        throw FatalError("\"" + name + "\": not a file name of the current folder (" + blob_name(offset) + ")");
    }
    // A write-protected file that already holds exactly these bytes is what the reader would write:
    // it is left as it is. One that holds anything else is kept too, and the writer says so.
    if (is_write_protected(name)) {
        const ArchiveFile file = open_archive_at(a, offset);
        CompareSink sink{std::ifstream(name, std::ios::binary)};
        const auto outcome = explode_from(a, file.get(), compare_with_file, &sink);
        if (outcome.result == codec::ExplodeResult::ok && sink.file && !sink.differs &&
            sink.file.peek() == std::ifstream::traits_type::eof()) {
            a.trace.trace_event("kept " + name + ": it holds these bytes already");
            return;
        }
    }
    const ArchiveFile file = open_archive_at(a, offset);
    a.trace.trace_event("create " + name);
    platform::AtomicFileWriter writer(name, mode);
    FileSink sink{writer, std::nullopt};
    const auto outcome = explode_from(a, file.get(), write_to_file, &sink);
    if (sink.failure) throw FatalError(*sink.failure + " (" + blob_name(offset) + ")");
    check_decoded(outcome, offset);
    writer.commit();  // without it the writer removes its temporary file: no partial file is left
}

}  // namespace vx::archive
