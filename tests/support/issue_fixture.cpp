/*
 * Assembles a complete issue file for a test. The setters only store unpacked rows, fixed blobs
 * and box lines; write() then packs the blobs into one archive, enters their offsets in the tables
 * and writes the program image, the data block and the archive in that order. Changes made after
 * write() reach the disk only through another write(), which rebuilds everything from the stored
 * content.
 */
#include "support/issue_fixture.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "archive/issue_file.h"
#include "support/fixture_content.h"

namespace vx::test {

namespace {

Bytes read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path.string() + ": cannot open");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Titles are padded with spaces and cut at title_length; the zero goes behind that, so the array
// needs title_length + 1 bytes.
void put_title(data::MenuEntry& entry, std::string_view title) {
    entry.title.fill(' ');
    std::copy_n(title.begin(), std::min(title.size(), data::title_length), entry.title.begin());
    entry.title[data::title_length] = 0;
}

// The last byte is kept for the zero, so a text as long as the line loses its final character.
void put_line(data::BoxLine& line, std::string_view text) {
    line.fill(' ');
    std::copy_n(text.begin(), std::min(text.size(), line.size() - 1), line.begin());
    line.back() = 0;
}

}  // namespace

// The last line gets its CR LF too, and 26 is the DOS end-of-file character: {"ab"} with the mark
// gives 61 62 0D 0A 1A in hex.
Bytes article_text(const std::vector<std::string>& lines, bool end_mark) {
    Bytes text;
    for (const std::string& line : lines) {
        text.insert(text.end(), line.begin(), line.end());
        text.push_back('\r');
        text.push_back('\n');
    }
    if (end_mark) text.push_back(26);
    return text;
}

IssueFixture::IssueFixture(const std::string& name)
    : folder_(std::filesystem::path(VX_TEST_TMP) / name), rows_(data::menu_entries), fixed_(6) {
    // Anything left by an earlier run is deleted, so two fixtures in use at the same time need
    // different names.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    for (std::size_t i = 0; i < data::menu_entries; ++i) put_title(tables_.menu_table[i], "");
    for (auto& line : tables_.credits_box) put_line(line, "");
    for (auto& line : tables_.music_menu_box) put_line(line, "");
    fixed_[data::blob_title_picture] = make_test_picture();
    fixed_[data::blob_intro_module] = make_module(4);
    fixed_[data::blob_module_1] = make_module(4);
    fixed_[data::blob_module_2] = make_module(2);
    fixed_[data::blob_intro_picture] = make_intro_picture();
}

void IssueFixture::set_row(int page, int row, std::uint8_t kind, std::string_view title, Bytes blob) {
    // at() checks only the combined index, so `row` must stay below rows_per_page or the entry
    // lands on a later page.
    Row& r = rows_.at(static_cast<std::size_t>(page) * data::rows_per_page + static_cast<std::size_t>(row));
    r.kind = kind;
    r.title = std::string(title);
    r.blob = std::move(blob);
}

void IssueFixture::set_fixed_blob(std::size_t blob_index, Bytes blob) { fixed_.at(blob_index) = std::move(blob); }

void IssueFixture::set_credits_line(std::size_t line, std::string_view text) {
    put_line(tables_.credits_box.at(line), text);
}

void IssueFixture::set_music_menu_line(std::size_t line, std::string_view text) {
    put_line(tables_.music_menu_box.at(line), text);
}

data::IssueTables IssueFixture::write() {
    Bytes archive;
    auto append = [&archive](const Bytes& blob, codec::LiteralMode mode) {
        // Taken before the insertion, so it is where this blob starts, counted from the archive's
        // first byte.
        const std::uint32_t offset = static_cast<std::uint32_t>(archive.size());
        const Bytes packed = codec::implode(blob, {mode, codec::DictionarySize::size_4096});
        archive.insert(archive.end(), packed.begin(), packed.end());
        return std::pair{offset, static_cast<std::uint32_t>(packed.size())};
    };
    for (std::size_t i = 0; i < data::menu_entries; ++i) {
        data::MenuEntry& entry = tables_.menu_table[i];
        const Row& row = rows_[i];
        put_title(entry, row.title);
        entry.kind = row.kind;
        // An inert row keeps this offset with size 0 and its blob is ignored. If the first row
        // packs to 100 bytes and the second is inert, the second and third rows both have offset
        // 100.
        entry.offset = static_cast<std::uint32_t>(archive.size());
        entry.packed_size = 0;
        if (row.kind == data::kind_inert) continue;
        const auto mode = row.kind == data::kind_article ? codec::LiteralMode::coded : codec::LiteralMode::plain;
        std::tie(entry.offset, entry.packed_size) = append(row.blob, mode);
    }
    // These follow the rows in table order. Only their offsets are recorded, as the blob table has
    // no field for the packed size.
    for (std::size_t b = data::blob_title_picture; b <= data::blob_intro_picture; ++b) {
        tables_.blob_table[b] = static_cast<std::int32_t>(append(fixed_[b], codec::LiteralMode::plain).first);
    }
    // Set after the last append, when the length is final. The minus sign lets a reader seek to
    // the archive from the end of the file, whatever the size of the program image.
    tables_.blob_table[data::blob_archive_length] = -static_cast<std::int32_t>(archive.size());

    // Any ELF image serves as the program part: the reader finds its data block after the image.
    Bytes file = read_file(VX_VXPLAY_PATH);
    // The block holds the offsets and the archive length, so it can be encoded only once the
    // tables are complete.
    const Bytes block = archive::encode_data_block(tables_);
    file.insert(file.end(), block.begin(), block.end());
    file.insert(file.end(), archive.begin(), archive.end());
    std::ofstream out(issue_file(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    if (!out) throw std::runtime_error(issue_file().string() + ": cannot write");
    return tables_;
}

}  // namespace vx::test
