/*
 * Runs explode over an archive held in memory, feeding it from a shrinking span and either
 * collecting the output or only counting it. Both public functions go through explode_at, which
 * turns a bad offset or a failed decode into a FatalError. Splitting relies on the input count
 * explode reports: the end of one stream is the start of the next, so blobs can only be found in
 * order from offset 0.
 */
#include "archive/archive_blobs.h"

#include <algorithm>

#include "common/fatal_error.h"

namespace vx::archive {
namespace {

struct SpanInput {
    std::span<const std::uint8_t> rest;
};

// Hands out what is left when less than `wanted` remains, then 0 as the end of input: with 10
// bytes left and 4096 wanted it returns 10, and 0 on the next call.
std::size_t read_span(std::uint8_t* buffer, std::size_t wanted, void* context) {
    auto& input = *static_cast<SpanInput*>(context);
    const std::size_t count = std::min(wanted, input.rest.size());
    std::copy_n(input.rest.begin(), count, buffer);
    input.rest = input.rest.subspan(count);
    return count;
}

// explode passes one context pointer to both callbacks, so the input and the output travel
// together here.
struct Collect {
    SpanInput input;
    std::vector<std::uint8_t>* output;  // null: output only counted
};

std::size_t read_collect(std::uint8_t* buffer, std::size_t wanted, void* context) {
    return read_span(buffer, wanted, &static_cast<Collect*>(context)->input);
}

void write_collect(const std::uint8_t* data, std::size_t count, void* context) {
    auto* output = static_cast<Collect*>(context)->output;
    if (output != nullptr) output->insert(output->end(), data, data + count);
}

codec::ExplodeOutcome explode_at(std::span<const std::uint8_t> archive, std::uint32_t offset,
                                 codec::ExplodeWorkArea& work, std::vector<std::uint8_t>* output,
                                 const std::string& file_name) {
    // Taking a subspan from beyond the end would be undefined, hence the check first. An offset
    // equal to the size passes and gives explode an empty input.
    if (offset > archive.size()) {
        throw FatalError(file_name + ": blob at ArchiveOffset " + std::to_string(offset) +
                         " lies past the end of the archive (" + std::to_string(archive.size()) + " bytes)");
    }
    // The blob's packed length is not known yet, so the input runs to the archive's end and
    // explode stops at the end code.
    Collect collect{{archive.subspan(offset)}, output};
    const auto outcome = codec::explode(read_collect, write_collect, work, &collect);
    if (outcome.result != codec::ExplodeResult::ok) {
        throw FatalError(file_name + ": blob at ArchiveOffset " + std::to_string(offset) +
                         " does not decode: " + codec::to_string(outcome.result));
    }
    return outcome;
}

}  // namespace

DecodedBlob decode_blob(std::span<const std::uint8_t> archive, std::uint32_t offset,
                        codec::ExplodeWorkArea& work, const std::string& file_name) {
    DecodedBlob blob;
    const auto outcome = explode_at(archive, offset, work, &blob.bytes, file_name);
    blob.packed_size = static_cast<std::uint32_t>(outcome.input_bytes_used);
    return blob;
}

std::vector<BlobExtent> split_archive(std::span<const std::uint8_t> archive, const std::string& file_name) {
    // Offsets and packed sizes are kept in 32 bits. This limit lets the casts and the running
    // offset below hold every position in the archive.
    if (archive.size() > UINT32_MAX) {
        throw FatalError(file_name + ": archive of " + std::to_string(archive.size()) +
                         " bytes is longer than ArchiveOffsets reach");
    }
    const auto work = codec::make_explode_work_area();
    std::vector<BlobExtent> blobs;
    std::uint32_t offset = 0;
    while (offset < archive.size()) {
        // No output vector: the blob is decoded in full but its bytes are only counted, which
        // spares the memory. An empty archive never gets here and yields an empty list.
        const auto outcome = explode_at(archive, offset, *work, nullptr, file_name);
        // A stream that used no input would leave `offset` where it is and the loop would never
        // end. Two used bytes also make the header reads below valid.
        if (outcome.input_bytes_used < 2) {  // two header bytes at the least
            throw FatalError(file_name + ": blob at ArchiveOffset " + std::to_string(offset) + " is empty");
        }
        blobs.push_back({offset, static_cast<std::uint32_t>(outcome.input_bytes_used), outcome.output_bytes,
                         {archive[offset], archive[offset + 1]}});
        // If the blob at 0 used 1200 bytes, the next one is decoded from 1200.
        offset += static_cast<std::uint32_t>(outcome.input_bytes_used);
    }
    return blobs;
}

}  // namespace vx::archive
