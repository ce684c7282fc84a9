// vxtool list and extract on issue files that are damaged or crafted: a blob that does not decode, a
// blob that expands past what the reader takes, titles with control bytes, and blobs whose derived
// file names meet. Every file written has a name of its own, nothing is printed raw, and a damaged
// blob is named and skipped while the rest is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "support/fixture_content.h"
#include "support/issue_fixture.h"
#include "vxtool/source_fixture.h"

namespace vx::test {
namespace {



// Every file of `folder` by name, with its bytes.
std::map<std::string, Bytes> files_of(const std::filesystem::path& folder) {
    std::map<std::string, Bytes> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files[entry.path().filename().string()] = read_file(entry.path());
    }
    return files;
}

bool is_png(const Bytes& bytes) { return bytes.size() > 8 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N'; }

// The first byte of the archive in the written issue file.
std::uint64_t archive_start(const IssueFixture& issue, const data::IssueTables& tables) {
    return std::filesystem::file_size(issue.issue_file()) -
           static_cast<std::uint64_t>(-static_cast<std::int64_t>(tables.blob_table[data::blob_archive_length]));
}

void put_byte(const std::filesystem::path& file, std::uint64_t at, std::uint8_t value) {
    std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
    stream.seekp(static_cast<std::streamoff>(at));
    stream.put(static_cast<char>(value));
}

bool has_raw_control_bytes(const std::string& text) {
    return std::ranges::any_of(text, [](char b) { return (b >= 0 && b < 0x20 && b != '\n') || b == 0x7F; });
}

TEST(DamagedIssue, ExtractWritesEveryBlobButTheDamagedOneNamesItAndExitsOne) {
    IssueFixture issue("vxtool-damaged-blob");
    issue.set_row(0, 0, data::kind_article, "Bek\x94sz\x94nt\x93", article_text({"Damaged"}));
    issue.set_row(0, 1, data::kind_article, "Second", article_text({"Kept"}));
    issue.set_row(0, 2, data::kind_picture, "Sunrise", make_test_picture());
    const data::IssueTables tables = issue.write();
    put_byte(issue.issue_file(), archive_start(issue, tables) + tables.menu_table[0].offset, 7);  // no literal mode

    const auto out = issue.folder() / "extracted";
    const ToolRun run = run_vxtool({"extract", issue.issue_file().string(), out.string()});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.standard_error.find("the article 'Beköszöntő' on page 1, row 1 is damaged and was skipped (blob at archive offset " +
                                      std::to_string(tables.menu_table[0].offset) + " does not decode: bad header bytes)"),
              std::string::npos)
        << run.standard_error;
    const auto files = files_of(out);
    EXPECT_FALSE(files.contains("Beköszöntő.cp437.txt"));
    EXPECT_FALSE(files.contains("Beköszöntő.txt"));
    ASSERT_TRUE(files.contains("Second.txt"));
    EXPECT_EQ(files.at("Second.txt"), bytes_of("Kept\n"));
    EXPECT_TRUE(is_png(files.at("Sunrise.png")));
    for (const char* kept : {"KALVORIN.MOD", "RO#44_1.MOD", "RO#44_2.MOD", "title-picture.png", "intro-picture.png"}) {
        EXPECT_TRUE(files.contains(kept)) << kept;
    }

    const ToolRun list = run_vxtool({"list", issue.issue_file().string()});
    EXPECT_EQ(list.exit_code, 1);
    EXPECT_NE(list.standard_output.find("Second"), std::string::npos);
    EXPECT_NE(list.standard_error.find("the article 'Beköszöntő' on page 1, row 1 is damaged"), std::string::npos) << list.standard_error;
}

TEST(DamagedIssue, ABlobThatExpandsPastTheReadersLimitIsNotDecodedToItsEnd) {
    IssueFixture issue("vxtool-expanding-blob");
    // An article stream of 300,000 bytes: far more than the WorkBuffer's 65,526.
    issue.set_row(0, 0, data::kind_article, "Huge", Bytes(300'000, 'x'));
    issue.set_row(0, 1, data::kind_article, "Small", article_text({"Fine"}));
    issue.write();

    const ToolRun list = run_vxtool({"list", issue.issue_file().string()});
    EXPECT_EQ(list.exit_code, 1);
    EXPECT_NE(list.standard_error.find("the article 'Huge' on page 1, row 1 is damaged (blob at archive offset 0 expands past 65526 bytes"),
              std::string::npos)
        << list.standard_error;
    EXPECT_EQ(list.standard_output.find("300000"), std::string::npos) << list.standard_output;

    const auto out = issue.folder() / "extracted";
    const ToolRun run = run_vxtool({"extract", issue.issue_file().string(), out.string()});
    EXPECT_EQ(run.exit_code, 1);
    const auto files = files_of(out);
    EXPECT_FALSE(files.contains("Huge.cp437.txt"));
    EXPECT_EQ(files.at("Small.txt"), bytes_of("Fine\n"));
}

TEST(DamagedIssue, TitlesWithControlBytesArePrintedEscaped) {
    IssueFixture issue("vxtool-control-titles");
    issue.set_row(0, 0, data::kind_article, "One\r\n    1 2 3   forged", article_text({"x"}));
    issue.set_row(0, 1, data::kind_picture, "\x1b]2;PWN\x07\x1b[2J", make_test_picture());
    issue.write();
    const ToolRun list = run_vxtool({"list", issue.issue_file().string()});
    EXPECT_EQ(list.exit_code, 0) << list.standard_error;
    EXPECT_FALSE(has_raw_control_bytes(list.standard_output)) << list.standard_output;
    EXPECT_NE(list.standard_output.find("One\\r\\n    1 2 3   forged"), std::string::npos) << list.standard_output;
    // The font's glyphs for the code page's control bytes: safe, and what the menu shows.
    EXPECT_NE(list.standard_output.find("←]2;PWN•←[2J"), std::string::npos) << list.standard_output;
}

TEST(DamagedIssue, EveryFileExtractedHasANameOfItsOwn) {
    IssueFixture issue("vxtool-name-clash");
    issue.set_row(0, 0, data::kind_article, "A", article_text({"Els\x93"}));
    issue.set_row(0, 1, data::kind_article, "A.cp437", article_text({"M\xa0sodik"}));
    issue.set_row(0, 2, data::kind_picture, "N", make_test_picture());
    const Bytes program = bytes_of("#!/bin/sh\necho N\n");
    issue.set_row(0, 3, data::kind_attachment, "N.png", program);
    issue.set_row(0, 4, data::kind_picture, "n", make_test_picture());
    issue.write();

    const auto out = issue.folder() / "extracted";
    const ToolRun run = run_vxtool({"extract", issue.issue_file().string(), out.string()});
    ASSERT_EQ(run.exit_code, 0) << run.standard_error;
    const auto files = files_of(out);
    const auto count = [&](auto predicate) { return std::ranges::count_if(files, [&](const auto& f) { return predicate(f.second); }); };
    EXPECT_EQ(count([&](const Bytes& b) { return b == program; }), 1);
    EXPECT_EQ(count([](const Bytes& b) { return b == bytes_of("Első\n"); }), 1);
    EXPECT_EQ(count([](const Bytes& b) { return b == bytes_of("Második\n"); }), 1);
    // Both articles in their code page too: 'ő' is 0x93, 'á' 0xA0.
    EXPECT_EQ(count([](const Bytes& b) { return b == Bytes{'E', 'l', 's', 0x93, '\r', '\n', 26}; }), 1);
    EXPECT_EQ(count([](const Bytes& b) { return b == Bytes{'M', 0xA0, 's', 'o', 'd', 'i', 'k', '\r', '\n', 26}; }), 1);
    // The title, intro and both "N" pictures as PNG.
    EXPECT_EQ(count(is_png), 4);
}

}  // namespace
}  // namespace vx::test
