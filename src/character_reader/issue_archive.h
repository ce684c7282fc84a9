// The issue's blobs for the character reader, through the reader's own extraction code: an article
// into the WorkBuffer, a picture streamed out of explode, a saved entry or the attached program into a
// file of the current folder.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "data/issue_tables.h"
#include "platform/platform.h"

namespace vx::character_reader {

class IssueArchive {
public:
    // Reads the blobs from `issue_file` (a path, RO#44.EXE of the current folder by default).
    IssueArchive(platform::Platform& pc, const data::IssueTables& tables, std::string issue_file) : archive_(pc, tables) {
        archive_.issue_file = std::move(issue_file);
    }

    // The article at `offset` as extract_to_buffer leaves it: the text from WorkBuffer offset 9 up to
    // the buffer's end, the 0xFF after the text included. Valid until the next extraction.
    std::span<const std::uint8_t> article_text(std::uint32_t offset);
    // The article's stored bytes alone (without the 0xFF).
    std::span<const std::uint8_t> article_bytes(std::uint32_t offset);
    // The whole decompressed blob (a picture) in memory.
    std::vector<std::uint8_t> blob(std::uint32_t offset);
    // extract_to_file: complete or not at all.
    void write_file(std::uint32_t offset, const std::string& name, platform::FileMode mode = platform::FileMode::regular);

private:
    archive::ArchiveState archive_;
};

}  // namespace vx::character_reader
