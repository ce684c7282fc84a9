// The archive as bytes in memory: decoding one blob, and splitting an archive into its blobs by
// decoding stream after stream (the archive itself has no directory). For vxtool and tests; the reader
// extracts straight from the file (archive.h).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "codec/explode.h"

namespace vx::archive {

struct DecodedBlob {
    std::vector<std::uint8_t> bytes;
    std::uint32_t packed_size = 0;  // bytes of the stream, header to end code
};

// The blob at `offset` of `archive`; explode may read past the blob, up to the archive's end. Throws
// vx::FatalError naming `file_name` and the ArchiveOffset when the blob does not decode.
DecodedBlob decode_blob(std::span<const std::uint8_t> archive, std::uint32_t offset,
                        codec::ExplodeWorkArea& work, const std::string& file_name);

struct BlobExtent {
    std::uint32_t offset = 0;       // ArchiveOffset
    std::uint32_t packed_size = 0;
    std::uint64_t unpacked_size = 0;
    std::array<std::uint8_t, 2> header{};  // literal mode, dictionary size code
};

// Every blob from ArchiveOffset 0 to the archive's end, each starting where the previous stream ends.
// Throws vx::FatalError naming `file_name` when a stream does not decode.
std::vector<BlobExtent> split_archive(std::span<const std::uint8_t> archive, const std::string& file_name);

}  // namespace vx::archive
