#include "issue_catalog.h"

#include <algorithm>
#include <string_view>

#include "archive/little_endian.h"
#include "content_checks.h"
#include "data/code_page.h"
#include "data/printable_text.h"
#include "rules/titles.h"
#include "tool_error.h"

namespace vx::tool {
namespace {

std::string title_text(const data::MenuEntry& entry) {
    return data::to_utf8(rules::trimmed_title(entry));
}

// What is known of a blob before it is decoded. menu_record stays empty for the fixed blobs and
// for blobs found by splitting the archive.
struct Wanted {
    std::uint32_t offset;
    std::string kind;
    std::string title;
    std::optional<std::size_t> menu_record{};
};

// Menu rows come first in table order, then the fixed blobs. Rows are not compared with each
// other: two that share an offset give two entries, each decoded on its own.
std::vector<Wanted> blobs_of_tables(const data::IssueTables& tables) {
    std::vector<Wanted> wanted;
    for (std::size_t record = 0; record < tables.menu_table.size(); ++record) {
        const auto& entry = tables.menu_table[record];
        switch (entry.kind) {
            case data::kind_article: wanted.push_back({entry.offset, "article", title_text(entry), record}); break;
            case data::kind_picture: wanted.push_back({entry.offset, "picture", title_text(entry), record}); break;
            case data::kind_attachment: wanted.push_back({entry.offset, "attachment", title_text(entry), record}); break;
            default: break;  // inert rows have no blob
        }
    }
    // A negative entry turns into a large offset, -1 into 4294967295, which decode_entry reports
    // as past the end of any archive shorter than that.
    const auto at = [&](std::size_t entry) { return static_cast<std::uint32_t>(tables.blob_table[entry]); };
    wanted.push_back({at(data::blob_title_picture), "title-picture", ""});
    wanted.push_back({at(data::blob_intro_module), "intro-module", "KALVORIN.MOD"});
    wanted.push_back({at(data::blob_module_1), "module-1", "RO#44_1.MOD"});
    wanted.push_back({at(data::blob_module_2), "module-2", "RO#44_2.MOD"});
    wanted.push_back({at(data::blob_intro_picture), "intro-picture", ""});
    return wanted;
}

// One byte outside the set, such as a zero, rules text out, and so does the lack of a line feed.
// Bytes from 0x80 to 0xFE pass, since code page text uses them for letters; 26 is the DOS
// end-of-file character.
bool looks_like_text(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return false;
    return std::ranges::all_of(bytes, [](std::uint8_t b) {
        return b == '\t' || b == '\r' || b == '\n' || b == 26 || (b >= 0x20 && b != 0xFF);
    }) && std::ranges::find(bytes, std::uint8_t{'\n'}) != bytes.end();
}

}  // namespace

// The tests run from the most specific to the loosest and the first match wins; text comes late
// because it accepts so much, and what is left is data.
std::string guess_kind(std::span<const std::uint8_t> bytes) {
    const auto starts_with = [&](std::string_view prefix) {
        return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin(),
                                                           [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; });
    };
    // The exact size is tested first, which also guarantees the two bytes that read_le16 needs.
    // Read as little-endian, the file begins with 0x19, 0x91.
    if (bytes.size() == intro_picture_bytes && archive::read_le16(bytes, 0) == 0x9119) return "pic";
    if (bytes.size() >= 128 + 769 && bytes[0] == 0x0A && bytes[2] == 1 && bytes[3] == 8) return "pcx";
    // The signature takes bytes 1080 to 1083, hence the minimum of 1084.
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

// The sums come to 615,297 bytes for a PCX (128 + 2 * 307,200 + 769) and 4,195,326 for a module.
// An attachment or an empty kind falls through to the last line.
std::size_t expansion_limit(const std::string& kind) {
    constexpr std::size_t pcx_header = 128, pcx_palette = 769, screen_pixels = 640 * 480;
    constexpr std::size_t mod_header = 1084, mod_patterns = 128 * 1024, mod_samples = 31 * 131070;
    if (kind == "article" || kind == "text" || kind == "intro-picture" || kind == "pic") return article_capacity;
    if (kind == "picture" || kind == "title-picture" || kind == "pcx") return pcx_header + 2 * screen_pixels + pcx_palette;
    if (kind.starts_with("module") || kind == "intro-module" || kind == "mod") return mod_header + mod_patterns + mod_samples;
    return 16 * 1024 * 1024;
}

std::string CatalogEntry::description() const {
    const std::string shown = data::printable(title);
    if (kind == "article" || kind == "picture" || kind == "attachment") {
        std::string named = "the " + kind + " '" + shown + "'";
        // Records count from 0, pages and rows from 1: with 36 rows to a page, record 38 is page
        // 2, row 3.
        if (menu_record) {
            named += " on page " + std::to_string(*menu_record / data::rows_per_page + 1) + ", row " +
                     std::to_string(*menu_record % data::rows_per_page + 1);
        }
        return named;
    }
    if (kind == "title-picture") return "the title picture";
    if (kind == "intro-picture") return "the intro picture";
    if (kind == "intro-module") return "the intro module (" + shown + ")";
    if (kind == "module-1") return "module 1 (" + shown + ")";
    if (kind == "module-2") return "module 2 (" + shown + ")";
    return "the blob";
}

namespace {

// Decoding one blob from memory, keeping at most `limit` bytes: past it the input is cut off, so a
// crafted stream cannot make vxtool expand gigabytes.
struct BoundedDecode {
    // The input not yet handed to the decoder; read_bounded cuts off its front as it goes.
    std::span<const std::uint8_t> rest;
    std::vector<std::uint8_t> bytes;
    std::size_t limit = 0;
    bool over_limit = false;
};

std::size_t read_bounded(std::uint8_t* buffer, std::size_t wanted, void* context) {
    auto& decode = *static_cast<BoundedDecode*>(context);
    // A count of 0 means the end of input, which is how the decoder is brought to a stop after
    // write_bounded has refused a piece.
    if (decode.over_limit) return 0;
    const std::size_t count = std::min(wanted, decode.rest.size());
    std::copy_n(decode.rest.begin(), count, buffer);
    decode.rest = decode.rest.subspan(count);
    return count;
}

void write_bounded(const std::uint8_t* data, std::size_t count, void* context) {
    auto& decode = *static_cast<BoundedDecode*>(context);
    // The piece that would cross the limit is dropped whole, so fewer bytes than the limit may be
    // kept; output of exactly the limit passes. The flag stays set, so later, smaller pieces are
    // refused too.
    if (decode.over_limit || decode.bytes.size() + count > decode.limit) {
        decode.over_limit = true;
        return;
    }
    decode.bytes.insert(decode.bytes.end(), data, data + count);
}

std::string limit_text(std::size_t limit) { return std::to_string(limit) + " bytes"; }

CatalogEntry decode_entry(std::span<const std::uint8_t> archive_bytes, const Wanted& blob,
                          codec::ExplodeWorkArea& work) {
    CatalogEntry entry;
    entry.kind = blob.kind;
    entry.title = blob.title;
    entry.menu_record = blob.menu_record;
    entry.extent.offset = blob.offset;
    // The first test keeps the subtraction from wrapping below zero. An offset of 99 in an archive
    // of 100 bytes passes it but leaves one byte, too few for the header read below.
    if (blob.offset >= archive_bytes.size() || archive_bytes.size() - blob.offset < 2) {
        entry.damage = "lies past the end of the archive (" + std::to_string(archive_bytes.size()) + " bytes)";
        return entry;
    }
    entry.extent.header = {archive_bytes[blob.offset], archive_bytes[blob.offset + 1]};
    BoundedDecode decode{archive_bytes.subspan(blob.offset), {}, expansion_limit(blob.kind)};
    const auto outcome = codec::explode(read_bounded, write_bounded, work, &decode);
    entry.extent.packed_size = static_cast<std::uint32_t>(outcome.input_bytes_used);
    // Must be read before the bytes are cleared or moved further down, or a damaged blob would
    // show a size of 0.
    entry.extent.unpacked_size = decode.bytes.size();
    // The limit comes before the decoder's result: cutting off the input can itself make the
    // decoder fail, and that message would hide the real reason.
    if (decode.over_limit) {
        entry.damage = "expands past " + limit_text(decode.limit) + ", more than the reader takes for " +
                       (blob.kind.empty() ? std::string("a blob") : "this kind of blob");
    } else if (outcome.result != codec::ExplodeResult::ok) {
        entry.damage = std::string("does not decode: ") + codec::to_string(outcome.result);
    } else if (outcome.input_bytes_used < 2) {
        // Thanks to this test an undamaged entry has used at least two bytes, which catalog_issue
        // relies on to move forward.
        entry.damage = "is empty";
    }
    if (!entry.damage.empty()) {
        // The catalog holds all entries at once, so the partial output is given up here instead of
        // staying allocated for an entry that cannot use it.
        decode.bytes.clear();
        decode.bytes.shrink_to_fit();
    }
    entry.bytes = std::move(decode.bytes);
    return entry;
}

}  // namespace

Catalog catalog_issue(std::span<const std::uint8_t> file, const std::string& name) {
    Catalog catalog;
    catalog.layout = archive::read_issue_layout(archive::MemoryBytes(name, file));
    // Offsets in the entries count from the start of this part, not from the start of the file.
    const auto archive_bytes = file.subspan(catalog.layout.archive_start, catalog.layout.archive_length);
    const auto work = codec::make_explode_work_area();

    if (catalog.layout.tables) {
        for (const Wanted& blob : blobs_of_tables(*catalog.layout.tables)) {
            // Each blob has its own offset here, so a damaged one does not stop those after it.
            catalog.entries.push_back(decode_entry(archive_bytes, blob, *work));
        }
        return catalog;
    }
    // No directory: each blob begins where the stream before it ended.
    if (archive_bytes.size() > UINT32_MAX) {
        // The running offset below has 32 bits; in a longer archive it could wrap and the loop
        // would start over.
        throw ToolError(place(name) + "the archive of " + std::to_string(archive_bytes.size()) +
                                 " bytes is longer than archive offsets reach");
    }
    std::uint32_t offset = 0;
    // Ends because a good entry moves the offset by at least two bytes and a damaged one breaks
    // out. A single byte left at the end becomes a damaged entry of its own.
    while (offset < archive_bytes.size()) {
        CatalogEntry entry = decode_entry(archive_bytes, {offset, "", ""}, *work);
        if (entry.damage.empty()) entry.kind = guess_kind(entry.bytes);
        // Noted before the entry is moved into the catalog, after which its damage text can no
        // longer be relied on.
        const bool damaged = !entry.damage.empty();
        offset += entry.extent.packed_size;
        if (damaged) entry.damage += "; the blobs behind it cannot be found";
        catalog.entries.push_back(std::move(entry));
        if (damaged) break;
    }
    return catalog;
}

}  // namespace vx::tool
