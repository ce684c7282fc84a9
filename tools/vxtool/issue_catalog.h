// The blobs of an issue file, decoded, with what is known of each: from the data block's tables when
// the file has one, otherwise by splitting the archive behind the program image stream by stream and
// guessing each blob's kind from its content. Shared by `vxtool list` and `vxtool extract`.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "archive/archive_blobs.h"
#include "archive/issue_file.h"

namespace vx::tool {

struct CatalogEntry {
    archive::BlobExtent extent;
    std::string kind;   // a manifest keyword (with tables) or a guess: pcx, mod, pic, executable, text, data
    std::string title;  // UTF-8; empty when unknown
    std::vector<std::uint8_t> bytes;  // the decoded blob
};

struct Catalog {
    archive::IssueLayout layout;
    std::vector<CatalogEntry> entries;
};

// `file` is the whole issue file; `name` names it in messages. Throws on a damaged file or blob.
Catalog catalog_issue(std::span<const std::uint8_t> file, const std::string& name);

// The kind a blob's content looks like.
std::string guess_kind(std::span<const std::uint8_t> bytes);

}  // namespace vx::tool
