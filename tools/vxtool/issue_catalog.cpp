#include "issue_catalog.h"

#include <algorithm>
#include <string_view>

#include "archive/little_endian.h"
#include "content_checks.h"
#include "data/code_page.h"

namespace vx::tool {
namespace {

std::string title_text(const data::MenuEntry& entry) {
    std::string_view title(reinterpret_cast<const char*>(entry.title.data()), data::title_length);
    while (!title.empty() && title.back() == ' ') title.remove_suffix(1);
    return data::to_utf8(title);
}

struct Wanted {
    std::uint32_t offset;
    std::string kind;
    std::string title;
};

std::vector<Wanted> blobs_of_tables(const data::IssueTables& tables) {
    std::vector<Wanted> wanted;
    for (const auto& entry : tables.menu_table) {
        switch (entry.kind) {
            case data::kind_article: wanted.push_back({entry.offset, "article", title_text(entry)}); break;
            case data::kind_picture: wanted.push_back({entry.offset, "picture", title_text(entry)}); break;
            case data::kind_attachment: wanted.push_back({entry.offset, "attachment", title_text(entry)}); break;
            default: break;  // inert rows have no blob
        }
    }
    const auto at = [&](std::size_t entry) { return static_cast<std::uint32_t>(tables.blob_table[entry]); };
    wanted.push_back({at(data::blob_title_picture), "title-picture", ""});
    wanted.push_back({at(data::blob_intro_module), "intro-module", "KALVORIN.MOD"});
    wanted.push_back({at(data::blob_module_1), "module-1", "RO#44_1.MOD"});
    wanted.push_back({at(data::blob_module_2), "module-2", "RO#44_2.MOD"});
    wanted.push_back({at(data::blob_intro_picture), "intro-picture", ""});
    return wanted;
}

bool looks_like_text(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return false;
    return std::ranges::all_of(bytes, [](std::uint8_t b) {
        return b == '\t' || b == '\r' || b == '\n' || b == 26 || (b >= 0x20 && b != 0xFF);
    }) && std::ranges::find(bytes, std::uint8_t{'\n'}) != bytes.end();
}

}  // namespace

std::string guess_kind(std::span<const std::uint8_t> bytes) {
    const auto starts_with = [&](std::string_view prefix) {
        return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin(),
                                                           [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; });
    };
    if (bytes.size() == intro_picture_bytes && archive::read_le16(bytes, 0) == 0x9119) return "pic";
    if (bytes.size() >= 128 + 769 && bytes[0] == 0x0A && bytes[2] == 1 && bytes[3] == 8) return "pcx";
    if (bytes.size() >= 1084) {
        const std::string_view signature(reinterpret_cast<const char*>(bytes.data()) + 1080, 4);
        for (const char* known : {"M.K.", "M!K!", "FLT4", "4CHN"}) {
            if (signature == known) return "mod";
        }
    }
    if (starts_with("MZ") || starts_with("\x7F" "ELF") || starts_with("#!")) return "executable";
    if (looks_like_text(bytes)) return "text";
    return "data";
}

Catalog catalog_issue(std::span<const std::uint8_t> file, const std::string& name) {
    Catalog catalog;
    catalog.layout = archive::read_issue_layout(archive::MemoryBytes(name, file));
    const auto archive_bytes = file.subspan(catalog.layout.archive_start, catalog.layout.archive_length);

    std::vector<Wanted> wanted;
    if (catalog.layout.tables) {
        wanted = blobs_of_tables(*catalog.layout.tables);
    } else {
        for (const auto& extent : archive::split_archive(archive_bytes, name)) wanted.push_back({extent.offset, "", ""});
    }
    const auto work = codec::make_explode_work_area();
    for (const Wanted& blob : wanted) {
        archive::DecodedBlob decoded = archive::decode_blob(archive_bytes, blob.offset, *work, name);
        CatalogEntry entry;
        entry.extent = {blob.offset, decoded.packed_size, decoded.bytes.size(),
                        {archive_bytes[blob.offset], archive_bytes[blob.offset + 1]}};
        entry.kind = blob.kind.empty() ? guess_kind(decoded.bytes) : blob.kind;
        entry.title = blob.title;
        entry.bytes = std::move(decoded.bytes);
        catalog.entries.push_back(std::move(entry));
    }
    return catalog;
}

}  // namespace vx::tool
