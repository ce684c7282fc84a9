// vxtool list: one line per blob of an issue file.
#include <cstdio>
#include <iostream>

#include "archive/byte_source.h"
#include "issue_catalog.h"
#include "command_table.h"
#include "issue_commands.h"
#include "tool_error.h"

namespace vx::tool {

int list_command(std::span<const std::string> arguments) {
    if (arguments.size() != 1) throw UsageError("one issue file");
    const std::string& name = arguments[0];
    const auto file = archive::read_whole_file(name);
    const Catalog catalog = catalog_issue(file, name);
    const auto& layout = catalog.layout;

    std::printf("%s: %s image of %llu bytes, %s, archive of %llu bytes from byte %llu, %zu blobs\n", name.c_str(),
                archive::to_string(layout.image.kind), static_cast<unsigned long long>(layout.image.end),
                layout.tables ? "issue data block" : "no data block (kinds guessed from content)",
                static_cast<unsigned long long>(layout.archive_length),
                static_cast<unsigned long long>(layout.archive_start), catalog.entries.size());
    std::printf("%10s %8s %8s %6s  %-13s %s\n", "offset", "packed", "unpacked", "header", "kind", "title");
    for (const CatalogEntry& entry : catalog.entries) {
        std::printf("%10u %8u %8llu   %u %u   %-13s %s\n", entry.extent.offset, entry.extent.packed_size,
                    static_cast<unsigned long long>(entry.extent.unpacked_size), entry.extent.header[0],
                    entry.extent.header[1], entry.kind.c_str(), entry.title.c_str());
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace vx::tool
