// The archive at the end of RO#44.EXE and the extraction of its blobs into the WorkBuffer or a file.
//
// Nothing is cached: every extraction opens RO#44.EXE in the current folder, seeks blob_table[0] bytes
// from its end (the archive's first byte), then forward by the blob's ArchiveOffset, and runs explode
// from there. Failures throw vx::FatalError naming the file and the blob.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "codec/explode.h"
#include "common/fatal_error.h"
#include "data/issue_tables.h"
#include "common/event_trace_sink.h"
#include "host/atomic_file.h"

namespace vx::archive {

inline constexpr const char* issue_file_name = "RO#44.EXE";

// A blob that cannot be used: its stream does not decode, or its content is wrong for its use. The
// message is for experts ("blob at archive offset 987415 does not decode: damaged stream"); the
// shell names the blob as a user knows it (the article's title) before the offset.
class DamagedBlob : public FatalError {
public:
    DamagedBlob(std::uint32_t blob_offset, const std::string& detail)
        : FatalError("blob at archive offset " + std::to_string(blob_offset) + " " + detail), offset(blob_offset) {}
    std::uint32_t offset;
};
inline constexpr std::size_t work_buffer_size = 65536;
inline constexpr std::size_t work_data_offset = 9;           // where a blob's first byte goes
inline constexpr std::size_t work_capacity = 65526;          // 9 + 65,526 = the offset of the 0xFF

// What the archive layer works on: the trace its file opens and creations go to, the issue's tables
// (the archive's place in RO#44.EXE), and the WorkBuffer that extractions fill.
struct ArchiveState {
    ArchiveState(EventTraceSink& trace_sink, const data::IssueTables& tables) : trace(trace_sink), issue(tables) {}

    EventTraceSink& trace;
    const data::IssueTables& issue;
    // The issue file the blobs are read from: RO#44.EXE of the current folder for the reader; the
    // character reader may be given another.
    std::string issue_file = issue_file_name;
    std::array<std::uint8_t, work_buffer_size> work_buffer{};
    std::uint16_t work_length = 0;
    // One fixed area for every extraction; extractions never overlap.
    codec::ExplodeWorkAreaPtr explode_work_area = codec::make_explode_work_area();
};

// The blob at `offset` into the WorkBuffer from offset 9, one 0xFF after it; work_length its size.
// A blob longer than 65,526 bytes is a fatal error; nothing is written past the buffer.
void extract_to_buffer(ArchiveState& a, std::uint32_t offset);
// The blob at `offset` into the named file of the current folder, complete or not at all: it is
// written under a temporary name and renamed into place once every byte is on disk, so a failed
// write leaves an existing file of that name as it was. `mode` executable gives it its run
// permission (the attachment).
void extract_to_file(ArchiveState& a, std::uint32_t offset, const std::string& name,
                     platform::FileMode mode = platform::FileMode::regular);

// Opens and positions RO#44.EXE at the blob and runs explode over it with `read_archive` and `write`,
// in the shared explode_work_area; closes the file again. A nonzero result throws vx::FatalError
// ("RO#44.EXE: blob at ArchiveOffset 987415 does not decode: damaged stream"). The picture viewer
// streams its pictures through this with a write callback of its own.
void explode_blob(ArchiveState& a, std::uint32_t offset, codec::WriteCallback write, void* context);

}  // namespace vx::archive
