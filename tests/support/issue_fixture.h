// A small issue made on the fly for a test: menu rows with their blobs, the five fixed blobs, packed
// into RO#44.EXE (an ELF image, the data block, the archive) in a fresh folder of its own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "codec/implode.h"
#include "data/issue_tables.h"

namespace vx::test {

using Bytes = std::vector<std::uint8_t>;

class IssueFixture {
public:
    // The folder is made (emptied first) under the tests' scratch folder, named after `name`.
    explicit IssueFixture(const std::string& name);

    // A menu row: its title (code-page bytes, padded to 31), kind and blob. Article blobs are
    // imploded with coded literals, everything else with plain literals.
    void set_row(int page, int row, std::uint8_t kind, std::string_view title, Bytes blob = {});
    // One of the five fixed blobs (data::blob_title_picture .. data::blob_intro_picture).
    void set_fixed_blob(std::size_t blob_index, Bytes blob);
    void set_credits_line(std::size_t line, std::string_view text);
    void set_music_menu_line(std::size_t line, std::string_view text);

    // Writes RO#44.EXE into the folder and returns the tables it holds.
    data::IssueTables write();

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path issue_file() const { return folder_ / "RO#44.EXE"; }

private:
    struct Row {
        std::uint8_t kind = data::kind_inert;
        std::string title;
        Bytes blob;
    };
    std::filesystem::path folder_;
    std::vector<Row> rows_;
    std::vector<Bytes> fixed_;
    data::IssueTables tables_{};
};

// An article as the archive holds it: each line ended by CR LF, then the end mark 26.
Bytes article_text(const std::vector<std::string>& lines, bool end_mark = true);

}  // namespace vx::test
