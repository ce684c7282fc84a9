#include "issue_packer.h"

#include <algorithm>
#include <limits>
#include <string>

#include "archive/byte_source.h"
#include "archive/issue_file.h"
#include "codec/implode.h"
#include "host/utf8_path.h"
#include "article_layout.h"
#include "manifest.h"
#include "menu_layout.h"
#include "picture_input.h"
#include "reader_program.h"
#include "tool_error.h"

namespace vx::tool {
namespace {

struct SourceFile {
    std::string name;  // as messages give it
    std::vector<std::uint8_t> bytes;
};

constexpr const char* outside_hint = " (--allow-outside takes it all the same)";

// Whether `file`, with every symbolic link followed, lies inside `folder`.
bool lies_inside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    // With an error code canonical does not throw; a path that cannot be resolved counts as
    // outside.
    std::error_code error;
    const auto real_file = std::filesystem::canonical(file, error);
    if (error) return false;
    const auto real_folder = std::filesystem::canonical(folder, error);
    if (error) return false;
    // Paths are compared part by part, not as strings, so /work/issue2/a.txt is not inside
    // /work/issue. The file is inside when the folder's parts are used up without a difference.
    const auto [folder_end, file_at] = std::mismatch(real_folder.begin(), real_folder.end(), real_file.begin(), real_file.end());
    return folder_end == real_folder.end();
}

class FileFinder {
public:
    FileFinder(const PackInputs& inputs, const std::string& manifest_name, std::vector<std::filesystem::path>& read)
        : inputs_(inputs), manifest_name_(manifest_name), read_(read) {}

    // The file from the source folder, else from the first search folder that has it. A path stays
    // inside its folder: an absolute path, a '..' or a symbolic link that leads out is refused unless
    // the user allowed files from outside.
    SourceFile load(const ManifestLine& line) const {
        const std::string at = place(manifest_name_, line.line) + "'" + line.path + "' ";
        const std::filesystem::path relative = platform::path_from_utf8(line.path);
        if (!inputs_.allow_outside_files) {
            if (relative.is_absolute()) throw ToolError(at + "is an absolute path; files of an issue are named from its folder" + outside_hint);
            for (const auto& part : relative) {
                if (part == "..") throw ToolError(at + "leads out of the folder with '..'" + outside_hint);
            }
        }
        std::vector<std::filesystem::path> folders{inputs_.source_folder};
        folders.insert(folders.end(), inputs_.search_folders.begin(), inputs_.search_folders.end());
        for (const auto& folder : folders) {
            const std::filesystem::path candidate = folder / relative;
            if (!std::filesystem::is_regular_file(candidate)) continue;
            if (!inputs_.allow_outside_files && !lies_inside(candidate, folder)) {
                throw ToolError(at + "is a symbolic link out of " + folder.string() + outside_hint);
            }
            read_.push_back(candidate);
            return {candidate.string(), archive::read_whole_file(candidate)};
        }
        throw ToolError(at + "is neither in the source folder nor in a search folder");
    }

private:
    const PackInputs& inputs_;
    const std::string& manifest_name_;
    std::vector<std::filesystem::path>& read_;
};

// The view points into the vector, which must stay alive and unchanged while the text is in use.
std::string_view as_text(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// N is the number of lines the box has; a file with more or fewer is refused, not cut or filled
// up.
template <std::size_t N>
std::array<data::BoxLine, N> box_lines(const SourceFile& file, const char* what, ConversionOptions options) {
    const auto lines = split_lines(as_text(file.bytes));
    if (lines.size() != N) {
        throw ToolError(place(file.name) + std::to_string(lines.size()) + " lines; the " + what + " has exactly " +
                        std::to_string(N));
    }
    std::array<data::BoxLine, N> box{};
    for (std::size_t i = 0; i < N; ++i) {
        const std::string converted = to_code_page(lines[i], file.name, i + 1, options);
        // Measured after conversion, because a letter of two bytes in UTF-8 can be a single byte
        // in the code page. The last byte of each box line is left for the closing zero.
        if (converted.size() != data::box_line_bytes - 1) {
            throw ToolError(place(file.name, i + 1) + std::to_string(converted.size()) + " characters; a line of the " +
                            what + " has exactly 60");
        }
        std::ranges::copy(converted, box[i].begin());
        box[i].back() = 0;
    }
    return box;
}

// The dictionary size is fixed here for the whole archive; callers choose only how literals are
// stored.
std::vector<std::uint8_t> implode_blob(std::span<const std::uint8_t> bytes, codec::LiteralMode literals) {
    return codec::implode(bytes, {literals, codec::DictionarySize::size_4096});
}

// Takes the second list by value, so its messages can be moved across instead of copied.
void append_warnings(Warnings& warnings, Warnings more) {
    warnings.insert(warnings.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

// The content of a menu row as it goes into the archive, checked.
std::vector<std::uint8_t> menu_blob(const ContentRow& row, const SourceFile& file, ConversionOptions options,
                                    PictureOptions pictures, Warnings& warnings) {
    switch (row.source.keyword) {
        case Keyword::article: {
            const auto article = convert_article(as_text(file.bytes), file.name, options);
            // The limit holds for the converted text before imploding, so a UTF-8 source somewhat
            // above 65,526 bytes may still fit.
            if (article.size() > article_capacity) {
                throw ToolError(place(file.name) + std::to_string(article.size()) +
                                " bytes as stored; an article holds at most 65526");
            }
            append_warnings(warnings, check_article_layout(article, file.name));
            return implode_blob(article, codec::LiteralMode::coded);
        }
        case Keyword::picture:
            return implode_blob(picture_for_reader(file.bytes, file.name, PictureUse::menu_picture, pictures, warnings),
                                codec::LiteralMode::plain);
        default:
            // Other content is stored byte for byte as the file has it, without a check.
            return implode_blob(file.bytes, codec::LiteralMode::plain);
    }
}

// The archive's size becomes an offset or the final length only through this check. The largest
// value let through is 2,147,483,647, so the later casts to a signed 32-bit number keep it intact.
std::uint32_t checked_offset(std::size_t archive_size) {
    if (archive_size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw ToolError("the archive outgrows the 2 GiB that blob_table can address");
    }
    return static_cast<std::uint32_t>(archive_size);
}

}  // namespace

PackedIssue pack_issue(const PackInputs& inputs, Warnings& warnings) {
    const std::filesystem::path manifest_path = inputs.source_folder / "issue.txt";
    const std::string manifest_name = manifest_path.string();
    const auto manifest_bytes = archive::read_whole_file(manifest_path);
    // Every letter --transliterate changes is a warning, so that the issue maker sees each one.
    ConversionOptions conversion = inputs.conversion;
    conversion.changes = &warnings;
    MenuLayout layout = lay_out_menu(parse_manifest(as_text(manifest_bytes), manifest_name), manifest_name, conversion);
    PackedIssue issue;
    issue.files_read.push_back(manifest_path);
    const FileFinder finder(inputs, manifest_name, issue.files_read);

    issue.tables.menu_table = layout.menu_table;
    // The menu's blobs back to back in table order; every row carries the running offset, and inert
    // rows add nothing to it.
    std::vector<std::vector<std::uint8_t>> blobs(data::menu_entries);
    for (const ContentRow& row : layout.content) {
        blobs[row.index] = menu_blob(row, finder.load(row.source), conversion, inputs.pictures, warnings);
    }
    for (std::size_t i = 0; i < data::menu_entries; ++i) {
        auto& entry = issue.tables.menu_table[i];
        entry.offset = checked_offset(issue.archive.size());
        entry.packed_size = static_cast<std::uint32_t>(blobs[i].size());
        issue.archive.insert(issue.archive.end(), blobs[i].begin(), blobs[i].end());
    }

    // The five fixed blobs, in blob_table order.
    const struct {
        Keyword keyword;
        std::size_t entry;
    } fixed[] = {{Keyword::title_picture, data::blob_title_picture}, {Keyword::intro_module, data::blob_intro_module},
                 {Keyword::module_1, data::blob_module_1},           {Keyword::module_2, data::blob_module_2},
                 {Keyword::intro_picture, data::blob_intro_picture}};
    for (const auto& [keyword, entry] : fixed) {
        SourceFile file = finder.load(layout.fixed_files.at(keyword));
        if (keyword == Keyword::title_picture || keyword == Keyword::intro_picture) {
            const PictureUse use = keyword == Keyword::title_picture ? PictureUse::title_picture : PictureUse::intro_picture;
            file.bytes = picture_for_reader(file.bytes, file.name, use, inputs.pictures, warnings);
        }
        if (keyword == Keyword::intro_module || keyword == Keyword::module_1 || keyword == Keyword::module_2) {
            append_warnings(warnings, check_mod(file.bytes, file.name, keyword == Keyword::intro_module));
        }
        issue.tables.blob_table[entry] = static_cast<std::int32_t>(checked_offset(issue.archive.size()));
        const auto blob = implode_blob(file.bytes, codec::LiteralMode::plain);
        issue.archive.insert(issue.archive.end(), blob.begin(), blob.end());
    }
    issue.tables.blob_table[data::blob_archive_length] = -static_cast<std::int32_t>(checked_offset(issue.archive.size()));

    issue.tables.credits_box = box_lines<data::credits_lines>(finder.load(layout.fixed_files.at(Keyword::credits)),
                                                              "credits box", conversion);
    issue.tables.music_menu_box = box_lines<data::music_menu_lines>(
        finder.load(layout.fixed_files.at(Keyword::music_lines)), "music-menu box", conversion);
    return issue;
}

// The reader is checked before anything is built on it. Blob offsets count from the start of the
// archive, so the reader's length does not change them, but the data block has to stand directly
// between the two.
std::vector<std::uint8_t> assemble_issue_file(std::span<const std::uint8_t> reader, const std::string& reader_name,
                                              const PackedIssue& issue) {
    check_reader_program(reader, reader_name);
    std::vector<std::uint8_t> file(reader.begin(), reader.end());
    const auto block = archive::encode_data_block(issue.tables);
    file.insert(file.end(), block.begin(), block.end());
    file.insert(file.end(), issue.archive.begin(), issue.archive.end());
    return file;
}

}  // namespace vx::tool
