// The blobs of an issue file, decoded, with what is known of each: from the data block's tables when
// the file has one, otherwise by splitting the archive behind the program image stream by stream and
// guessing each blob's kind from its content. Shared by `vxtool list` and `vxtool extract`.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "archive/archive_blobs.h"
#include "archive/issue_file.h"

namespace vx::tool {

struct CatalogEntry {
    archive::BlobExtent extent;  // unpacked_size: what was decoded, also of a damaged blob
    std::string kind;   // a manifest keyword (with tables) or a guess: pcx, mod, pic, executable, text, data
    std::string title;  // UTF-8; empty when unknown
    std::optional<std::size_t> menu_record;  // the menu row (page × 36 + row) that names it, if any
    std::vector<std::uint8_t> bytes;  // the decoded blob; empty when damaged
    // Empty for a good blob; otherwise why it cannot be used ("does not decode: damaged stream",
    // "expands past ..."): the entry is still listed, its bytes are not.
    std::string damage;

    // The blob as a user names it: "the article 'Beköszöntő' on page 1, row 3", "module 1
    // (RO#44_1.MOD)", "the blob".
    std::string description() const;
};

struct Catalog {
    archive::IssueLayout layout;
    std::vector<CatalogEntry> entries;
};

// The most one blob may expand to in vxtool, by kind: what the reader itself can take (the WorkBuffer's
// 65,526 bytes for a text or the intro picture, a 640x480 PCX with its palette at the worst of its
// run-length coding, a ProTracker module at its largest) and 16 MiB for anything else. A longer blob
// is not decoded to its end: it counts as damaged.
std::size_t expansion_limit(const std::string& kind);

// `file` is the whole issue file; `name` names it in messages. Throws on a damaged file layout; a
// damaged blob is an entry with its `damage` said. Without tables, a damaged blob ends the split: the
// blobs behind it cannot be found, and the last entry says so.
Catalog catalog_issue(std::span<const std::uint8_t> file, const std::string& name);

// The kind a blob's content looks like.
std::string guess_kind(std::span<const std::uint8_t> bytes);

}  // namespace vx::tool
