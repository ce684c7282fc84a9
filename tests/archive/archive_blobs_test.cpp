/*
 * Checks split_archive and decode_blob against an archive packed on the spot with codec::implode,
 * so the expected offsets, sizes and contents come from the same run. three_blobs lays three
 * streams back to back and records where each begins; the tests compare those records with what
 * the two functions report. Failure is covered by stray bytes after the last stream and by a start
 * offset beyond the end.
 */
#include "archive/archive_blobs.h"

#include <gtest/gtest.h>

#include "codec/implode.h"
#include "common/fatal_error.h"

namespace vx::archive {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes text(std::size_t size) {
    Bytes bytes;
    // The literal is 18 characters long with its closing blank, so i % 18 repeats it without ever
    // picking up the terminating zero.
    for (std::size_t i = 0; bytes.size() < size; ++i) bytes.push_back(static_cast<std::uint8_t>("lorem ipsum dolor "[i % 18]));
    return bytes;
}

struct Archive {
    Bytes bytes;
    std::vector<std::uint32_t> offsets;
    std::vector<Bytes> blobs;
};

Archive three_blobs() {
    Archive archive;
    archive.blobs = {text(100), Bytes(8192, 7), text(5000)};
    const codec::LiteralMode modes[] = {codec::LiteralMode::coded, codec::LiteralMode::plain, codec::LiteralMode::plain};
    for (std::size_t i = 0; i < 3; ++i) {
        // Taken before the stream is appended, so it is the stream's first byte; the first blob
        // gets 0.
        archive.offsets.push_back(static_cast<std::uint32_t>(archive.bytes.size()));
        const Bytes packed = codec::implode(archive.blobs[i], {modes[i], codec::DictionarySize::size_4096});
        archive.bytes.insert(archive.bytes.end(), packed.begin(), packed.end());
    }
    return archive;
}

TEST(SplitArchive, FindsEveryBlobWhereThePreviousStreamEnds) {
    const Archive archive = three_blobs();
    const auto blobs = split_archive(archive.bytes, "X.EXE");
    ASSERT_EQ(blobs.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(blobs[i].offset, archive.offsets[i]);
        // The last blob has no successor to mark its end, so the archive's size does.
        const std::uint32_t end = i + 1 < 3 ? archive.offsets[i + 1] : static_cast<std::uint32_t>(archive.bytes.size());
        EXPECT_EQ(blobs[i].packed_size, end - archive.offsets[i]);
        EXPECT_EQ(blobs[i].unpacked_size, archive.blobs[i].size());
    }
    // The first byte follows the literal mode (1 coded, 0 plain); the 6 goes with the 4,096-byte
    // dictionary.
    EXPECT_EQ(blobs[0].header, (std::array<std::uint8_t, 2>{1, 6}));
    EXPECT_EQ(blobs[1].header, (std::array<std::uint8_t, 2>{0, 6}));
}

TEST(SplitArchive, TrailingBytesThatAreNoStreamAreAnErrorNamingTheirOffset) {
    Archive archive = three_blobs();
    const auto end = static_cast<std::uint32_t>(archive.bytes.size());
    archive.bytes.push_back(9);
    archive.bytes.push_back(9);
    try {
        split_archive(archive.bytes, "X.EXE");
        FAIL() << "trailing bytes accepted";
    } catch (const FatalError& error) {
        // rfind from position 0 can match only at the start, so the message's wording after this
        // prefix is left open.
        EXPECT_EQ(std::string(error.what()).rfind("X.EXE: blob at ArchiveOffset " + std::to_string(end) + " does not decode", 0), 0u)
            << error.what();
    }
}

TEST(DecodeBlob, DecodesOneBlobReadingOnIntoTheNextOnes) {
    const Archive archive = three_blobs();
    const auto work = codec::make_explode_work_area();
    const DecodedBlob blob = decode_blob(archive.bytes, archive.offsets[1], *work, "X.EXE");
    EXPECT_EQ(blob.bytes, archive.blobs[1]);
    EXPECT_EQ(blob.packed_size, archive.offsets[2] - archive.offsets[1]);
    EXPECT_THROW(decode_blob(archive.bytes, static_cast<std::uint32_t>(archive.bytes.size() + 1), *work, "X.EXE"),
                 FatalError);
}

}  // namespace
}  // namespace vx::archive
