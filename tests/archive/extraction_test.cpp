// extract_to_buffer and extract_to_file on a small RO#44.EXE made by the test: a few bytes standing
// for the program, then an archive of imploded blobs.
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <iostream>

#include <gtest/gtest.h>

#include "archive/archive.h"
#include "backends/headless/headless_backend.h"
#include "codec/implode.h"
#include "common/fatal_error.h"
#include "platform/platform.h"
#include "support/scratch_folder.h"

namespace vx::archive {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::file_bytes;

// The modulus keeps every byte in 0..250, so blob data can never be mistaken for the 0xFF end
// byte. The seed makes the blobs differ: seed 1 starts 1, 3, 7.
Bytes pattern(std::size_t size, unsigned seed) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>((i * i + seed * i + seed) % 251);
    return bytes;
}

// Blobs in archive order; the last one ends the file.
const Bytes article = pattern(1234, 1);
const Bytes four_chunks_exactly = pattern(4 * 4096, 2);
// The largest blob that fits, and below it the smallest that does not: 65,526 and 65,527 bytes.
const Bytes fills_work_buffer = pattern(work_capacity, 3);
const Bytes one_byte_too_long = pattern(work_capacity + 1, 4);
const Bytes last_blob = pattern(12000, 5);

// Builds the issue file anew for each test, in a scratch folder named after the test; the relative
// file names used below resolve there. The order of the members matters: the folder comes first,
// pc is built on backend and trace, and state, built from pc and tables, is destroyed before them.
class Extraction : public ::testing::Test {
protected:
    Extraction() : folder(::testing::UnitTest::GetInstance()->current_test_info()->name()) {
        Bytes file{'P', 'R', 'O', 'G', 'R', 'A', 'M'};
        Bytes archive;
        for (const Bytes* blob : {&article, &four_chunks_exactly, &fills_work_buffer, &one_byte_too_long, &last_blob}) {
            // Taken before the blob is appended, so an offset counts from the start of the archive
            // and not from the start of the file, which has 7 program bytes in front.
            offsets.push_back(static_cast<std::uint32_t>(archive.size()));
            // Only the article is packed with coded literals, so both literal modes are decoded by
            // these tests.
            const auto literals = blob == &article ? codec::LiteralMode::coded : codec::LiteralMode::plain;
            const Bytes packed = codec::implode(*blob, {literals, codec::DictionarySize::size_4096});
            archive.insert(archive.end(), packed.begin(), packed.end());
        }
        archive_bytes = archive;
        file.insert(file.end(), archive.begin(), archive.end());
        test::write_bytes(issue_file_name, file);
        // The table holds the length negated: the archive starts that many bytes before the end of
        // the file, whatever the size of the program in front.
        tables.blob_table[data::blob_archive_length] = -static_cast<std::int32_t>(archive.size());
    }

    // Destroys the state of an earlier call, so references from that call must not be used again.
    // Tests that change the tables call this afterwards, so that the new state is built from the
    // changed values.
    ArchiveState& fresh_archive() {
        state = std::make_unique<ArchiveState>(pc, tables);
        return *state;
    }

    test::ScratchFolder folder;
    std::vector<std::uint32_t> offsets;
    Bytes archive_bytes;
    platform::HeadlessBackend backend{""};
    platform::TraceRecorder trace;
    platform::Platform pc{backend, &trace};
    data::IssueTables tables{};
    std::unique_ptr<ArchiveState> state;
};

// Returns a marker text when nothing is thrown, so a missing error shows up as a failed
// comparison. Exceptions of other types pass through and fail the test.
std::string fatal_message(const std::function<void()>& action) {
    try {
        action();
    } catch (const FatalError& error) {
        return error.what();
    }
    return "no FatalError";
}

TEST_F(Extraction, ToBufferPlacesTheBlobFromOffsetNineFollowedByOneEndByte) {
    struct Case {
        const char* name;
        std::size_t blob;
        const Bytes& bytes;
    };
    // Blob 3 is left out because it does not fit; it has a test of its own.
    const Case cases[] = {{"article", 0, article},
                          {"multiple of 4096 (last write call of 0 bytes)", 1, four_chunks_exactly},
                          {"exactly 65526 bytes", 2, fills_work_buffer},
                          {"last blob, reads run into the end of the file", 4, last_blob}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArchiveState& a = fresh_archive();
        // The fill value shows which bytes were touched, and the stale length of 777 shows that
        // the extraction sets its own.
        a.work_buffer.fill(0x55);
        a.work_length = 777;
        extract_to_buffer(a, offsets[c.blob]);
        const auto& buffer = a.work_buffer;
        EXPECT_EQ(a.work_length, c.bytes.size());
        EXPECT_TRUE(std::equal(c.bytes.begin(), c.bytes.end(), buffer.begin() + work_data_offset));
        EXPECT_EQ(buffer[work_data_offset + c.bytes.size()], 0xFF);
        EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + work_data_offset), Bytes(work_data_offset, 0x55));
        // The byte after the end byte must be untouched. For the article that is index 9 + 1234 +
        // 1 = 1244; for the full 65,526 bytes it would be 65,536, so the check is skipped where
        // the buffer has no such byte.
        if (work_data_offset + c.bytes.size() + 1 < buffer.size()) {
            EXPECT_EQ(buffer[work_data_offset + c.bytes.size() + 1], 0x55);
        }
    }
    // The recorder outlives the four states, so it holds one open for each extraction and no file
    // creation.
    EXPECT_EQ(trace.events(), std::vector<std::string>(4, "open RO#44.EXE"));
}

TEST_F(Extraction, ToFileWritesTheWholeBlobAndReplacesALongerFile) {
    test::write_bytes("KALVORIN.MOD", Bytes(100000, 0xEE));
    ArchiveState& a = fresh_archive();
    extract_to_file(a, offsets[1], "KALVORIN.MOD");
    extract_to_file(a, offsets[4], "LAST.BIN");
    EXPECT_EQ(file_bytes("KALVORIN.MOD"), four_chunks_exactly);
    EXPECT_EQ(file_bytes("LAST.BIN"), last_blob);
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"KALVORIN.MOD", "LAST.BIN", "RO#44.EXE"}));
    EXPECT_EQ(trace.events(), (std::vector<std::string>{"open RO#44.EXE", "create KALVORIN.MOD", "open RO#44.EXE",
                                                        "create LAST.BIN"}));
}

// A folder copied with its permissions kept: a write-protected module that already holds exactly the
// blob's bytes is left as it is; one that holds other bytes (shorter, longer, changed) stops the
// extraction with the writer's message, and is kept.
TEST_F(Extraction, AWriteProtectedFileThatHoldsTheBytesIsLeftAsItIs) {
    test::write_bytes("KALVORIN.MOD", four_chunks_exactly);
    ::chmod("KALVORIN.MOD", 0444);
    extract_to_file(fresh_archive(), offsets[1], "KALVORIN.MOD");
    EXPECT_EQ(file_bytes("KALVORIN.MOD"), four_chunks_exactly);
    EXPECT_EQ(trace.events().back(), "kept KALVORIN.MOD: it holds these bytes already");
    Bytes changed = four_chunks_exactly;
    changed[5000] ^= 1;
    Bytes longer = four_chunks_exactly;
    longer.push_back(0);
    const Bytes shorter(four_chunks_exactly.begin(), four_chunks_exactly.end() - 1);
    for (const Bytes* other : std::initializer_list<const Bytes*>{&changed, &longer, &shorter}) {
        ::chmod("KALVORIN.MOD", 0644);
        test::write_bytes("KALVORIN.MOD", *other);
        ::chmod("KALVORIN.MOD", 0444);
        EXPECT_NE(fatal_message([&] { extract_to_file(fresh_archive(), offsets[1], "KALVORIN.MOD"); })
                      .find("KALVORIN.MOD: is write-protected, so it was kept"),
                  std::string::npos);
        EXPECT_EQ(file_bytes("KALVORIN.MOD"), *other);
    }
}

TEST_F(Extraction, APackedSizeInTheMenuTableHasNoEffect) {
    for (const std::uint32_t packed_size : {0u, 1u, 0xFFFFFFFFu}) {
        // Zero, one and the largest value are all wrong for this blob; decoding has to stop at the
        // end of the stream itself and not at a stored size. The entry is set before the state is
        // built.
        tables.menu_table[0] = {.kind = data::kind_article, .offset = offsets[0], .packed_size = packed_size};
        ArchiveState& a = fresh_archive();
        extract_to_buffer(a, a.issue.menu_table[0].offset);
        EXPECT_EQ(a.work_length, article.size());
        EXPECT_TRUE(std::equal(article.begin(), article.end(), a.work_buffer.begin() + work_data_offset));
    }
}

TEST_F(Extraction, ABlobLongerThanTheWorkBufferIsFatalAndWritesNothingPastIt) {
    ArchiveState& a = fresh_archive();
    a.work_buffer.fill(0x55);
    // Blob 3 is one byte over the capacity, the tightest case that must be refused.
    const std::string message = fatal_message([&] { extract_to_buffer(a, offsets[3]); });
    EXPECT_EQ(message, "blob at archive offset " + std::to_string(offsets[3]) +
                           " is longer than the 65526 bytes the reader's buffer holds");
    EXPECT_LE(a.work_length, work_capacity);
    EXPECT_EQ(a.work_buffer.back(), 0x55);  // the last byte is never a blob byte
}

TEST_F(Extraction, FailuresAreFatalErrorsNamingTheFileAndTheBlob) {
    ArchiveState& a = fresh_archive();
    // A stream from the middle of another blob does not decode.
    const std::uint32_t damaged = offsets[1] + 7;
    // rfind with position 0 matches only at the start, so this checks the prefix and leaves the
    // decoder's own reason open.
    EXPECT_EQ(fatal_message([&] { extract_to_buffer(a, damaged); }).rfind(
                  "blob at archive offset " + std::to_string(damaged) + " does not decode: ", 0),
              0u);
    // Past the end of the archive there is no input at all.
    const auto past_end = static_cast<std::uint32_t>(archive_bytes.size() + 10);
    EXPECT_NE(fatal_message([&] { extract_to_buffer(a, past_end); }).find("does not decode"), std::string::npos);

    // The issue file is opened again for each extraction, so the rename takes effect even on a
    // state that already exists.
    std::filesystem::rename(issue_file_name, "OTHER.EXE");
    EXPECT_EQ(fatal_message([&] { extract_to_buffer(a, offsets[0]); }),
              "RO#44.EXE: cannot open: No such file or directory");
    // The name has to be back before the next step, or that one would fail on opening and never
    // reach the seek.
    std::filesystem::rename("OTHER.EXE", issue_file_name);

    // A length far greater than the file puts the archive start before byte 0. The new state made
    // in the next statement ends the life of `a`.
    tables.blob_table[data::blob_archive_length] = -100000000;
    EXPECT_NE(fatal_message([&] { extract_to_buffer(fresh_archive(), offsets[0]); }).find("cannot seek to the archive"),
              std::string::npos);
}

TEST_F(Extraction, ABlobCutShortLeavesAnExistingFileAsItWasAndNoPartialFile) {
    test::write_bytes("RO#44_1.MOD", {1, 2, 3});
    // The file loses the last third of its last blob, and the table's archive length with it: the
    // blob's first 4,096 bytes still decode and are written before the input runs out.
    const std::size_t last_packed = archive_bytes.size() - offsets[4];
    const std::size_t cut = last_packed / 3;
    Bytes file = file_bytes(issue_file_name);
    // Keeps the unsigned subtraction below from wrapping round to a huge size.
    ASSERT_LT(cut, file.size());
    file.resize(file.size() - cut);
    test::write_bytes(issue_file_name, file);
    // Adding to the negative value shortens the length: -9000 with a cut of 1000 becomes -8000.
    // File and length shrink by the same amount, so the archive start and all offsets stay valid.
    tables.blob_table[data::blob_archive_length] += static_cast<std::int32_t>(cut);

    const std::string message = fatal_message([&] { extract_to_file(fresh_archive(), offsets[4], "RO#44_1.MOD"); });
    EXPECT_EQ(message, "blob at archive offset " + std::to_string(offsets[4]) +
                           " does not decode: " + codec::to_string(codec::ExplodeResult::input_exhausted));
    EXPECT_EQ(file_bytes("RO#44_1.MOD"), (Bytes{1, 2, 3}));
    // The list of names also shows that no temporary file is left behind.
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"RO#44.EXE", "RO#44_1.MOD"}));
}

TEST_F(Extraction, AWriteThatFailsPartWayIsFatalAndLeavesTheOldFile) {
    test::write_bytes("RO#44_2.MOD", {7, 7, 7});
    // In a child process: a file-size limit makes the third 4,096-byte chunk's write fail part-way,
    // as a full disk would.
    const auto extract_under_a_size_limit = [&] {
        // By default this signal would kill the child; when it is ignored, the write returns the
        // "File too large" error instead.
        std::signal(SIGXFSZ, SIG_IGN);
        // Two chunks make 8,192 bytes, so the third gets only 1,808 of its 4,096 bytes written
        // before the limit of 10,000.
        const rlimit limit{10000, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The death test matches its pattern against the child's standard error, so the message
        // has to be printed there.
        std::cerr << fatal_message([&] { extract_to_file(fresh_archive(), offsets[1], "RO#44_2.MOD"); }) << std::endl;
        // Ends the child at once, without exit handlers or static destructors, and with the status
        // the parent expects.
        std::_Exit(0);
    };
    EXPECT_EXIT(extract_under_a_size_limit(), ::testing::ExitedWithCode(0),
                "RO#44_2.MOD: write failed after 10000 bytes: File too large \\(blob at archive offset");
    // Checked in the parent, where the size limit was never set.
    EXPECT_EQ(file_bytes("RO#44_2.MOD"), (Bytes{7, 7, 7}));
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"RO#44.EXE", "RO#44_2.MOD"}));
}

}  // namespace
}  // namespace vx::archive
