// vxtool list: one line per blob of an issue file.
#include <cstdio>
#include <iostream>

#include "archive/byte_source.h"
#include "data/printable_text.h"
#include "host/utf8_path.h"
#include "issue_catalog.h"
#include "command_table.h"
#include "issue_commands.h"
#include "tool_error.h"

namespace vx::tool {

int list_command(std::span<const std::string> arguments) {
    if (arguments.size() != 1) throw UsageError("one issue file");
    const std::string& name = arguments[0];
    const auto file = archive::read_whole_file(platform::path_from_utf8(name));
    const Catalog catalog = catalog_issue(file, name);
    const auto& layout = catalog.layout;

    std::printf("%s: %s image of %llu bytes, %s, archive of %llu bytes from byte %llu, %zu blobs\n", name.c_str(),
                archive::to_string(layout.image.kind), static_cast<unsigned long long>(layout.image.end),
                layout.tables ? "issue data block" : "no data block (kinds guessed from content)",
                static_cast<unsigned long long>(layout.archive_length),
                static_cast<unsigned long long>(layout.archive_start), catalog.entries.size());
    std::printf("%10s %8s %8s %6s  %-13s %s\n", "offset", "packed", "unpacked", "header", "kind", "title");
    std::size_t damaged = 0;
    for (const CatalogEntry& entry : catalog.entries) {
        const std::string kind = entry.kind.empty() ? "damaged" : entry.kind;
        std::printf("%10u %8u %8llu   %u %u   %-13s %s%s\n", entry.extent.offset, entry.extent.packed_size,
                    static_cast<unsigned long long>(entry.extent.unpacked_size), entry.extent.header[0],
                    entry.extent.header[1], kind.c_str(), data::printable(entry.title).c_str(),
                    entry.damage.empty() ? "" : (entry.title.empty() ? "(damaged)" : "  (damaged)"));
        if (!entry.damage.empty()) ++damaged;
    }
    const bool written = std::fflush(stdout) == 0;
    for (const CatalogEntry& entry : catalog.entries) {
        if (entry.damage.empty()) continue;
        std::fprintf(stderr, "vxtool list: %s: %s is damaged (blob at archive offset %u %s)\n",
                     data::printable(name).c_str(), entry.description().c_str(), entry.extent.offset,
                     entry.damage.c_str());
    }
    return written && damaged == 0 ? 0 : 1;
}

}  // namespace vx::tool
