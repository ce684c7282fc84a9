#include "demo_issue.h"

#include <map>

#include "archive/archive_blobs.h"
#include "archive/byte_source.h"
#include "archive/issue_file.h"
#include "common/fatal_error.h"
#include "data/code_page.h"

namespace vx::bench {

namespace {

std::string title_of(const data::MenuEntry& entry) {
    std::string title(entry.title.begin(), entry.title.begin() + data::title_length);
    while (!title.empty() && title.back() == ' ') title.pop_back();
    while (!title.empty() && title.front() == ' ') title.erase(title.begin());
    return data::to_utf8(title);
}

std::string kind_of(const std::vector<std::uint8_t>& bytes, std::uint8_t literal_mode) {
    if (literal_mode == 1) return "article";
    if (!bytes.empty() && bytes[0] == 0x0A) return "picture";
    if (bytes.size() > 1084 && std::string(bytes.begin() + 1080, bytes.begin() + 1084) == "M.K.") return "module";
    return "other";
}

}  // namespace

std::vector<DemoBlob> demo_issue_blobs(const std::filesystem::path& issue_file) {
    const std::vector<std::uint8_t> file = archive::read_whole_file(issue_file);
    const archive::MemoryBytes source(issue_file.string(), file);
    const archive::IssueLayout layout = archive::read_issue_layout(source);
    if (!layout.tables) throw FatalError(issue_file.string() + ": no data block");
    const std::span<const std::uint8_t> archive_bytes(file.data() + layout.archive_start, layout.archive_length);

    std::map<std::uint32_t, std::string> names;
    for (const data::MenuEntry& entry : layout.tables->menu_table) {
        if (entry.kind == data::kind_article || entry.kind == data::kind_picture) names.emplace(entry.offset, title_of(entry));
    }
    const auto& blobs = layout.tables->blob_table;
    names[static_cast<std::uint32_t>(blobs[data::blob_title_picture])] = "title picture";
    names[static_cast<std::uint32_t>(blobs[data::blob_intro_module])] = "intro module";
    names[static_cast<std::uint32_t>(blobs[data::blob_module_1])] = "module 1";
    names[static_cast<std::uint32_t>(blobs[data::blob_module_2])] = "module 2";
    names[static_cast<std::uint32_t>(blobs[data::blob_intro_picture])] = "intro picture";

    std::vector<DemoBlob> result;
    const auto work = codec::make_explode_work_area();
    for (const archive::BlobExtent& extent : archive::split_archive(archive_bytes, issue_file.string())) {
        archive::DecodedBlob blob = archive::decode_blob(archive_bytes, extent.offset, *work, issue_file.string());
        const auto name = names.find(extent.offset);
        DemoBlob item;
        item.name = name != names.end() ? name->second : "blob at " + std::to_string(extent.offset);
        item.kind = kind_of(blob.bytes, extent.header[0]);
        item.options.literals = extent.header[0] == 1 ? codec::LiteralMode::coded : codec::LiteralMode::plain;
        item.options.dictionary = static_cast<codec::DictionarySize>(64u << extent.header[1]);
        item.bytes = std::move(blob.bytes);
        result.push_back(std::move(item));
    }
    return result;
}

}  // namespace vx::bench
