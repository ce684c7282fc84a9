#include "shell/blob_description.h"

#include <string>

#include "rules/menu_rows.h"
#include "rules/titles.h"

namespace vx::shell {

std::string blob_description(const data::IssueTables& tables, std::uint32_t offset) {
    for (std::size_t row = 0; row < tables.menu_table.size(); ++row) {
        const data::MenuEntry& entry = tables.menu_table[row];
        if (entry.offset != offset) continue;
        if (!rules::opens_something(entry)) continue;
        // Where the issue's maker finds it in the manifest: the menu page and the row on it.
        return "the " + std::string(rules::kind_name(entry.kind)) + " '" + rules::trimmed_title_glyphs(entry) + "' on page " +
               std::to_string(row / data::rows_per_page + 1) + ", row " + std::to_string(row % data::rows_per_page + 1);
    }
    const struct {
        std::size_t index;
        const char* name;
    } fixed[] = {{data::blob_title_picture, "the title picture"},
                 {data::blob_intro_module, "the intro music (KALVORIN.MOD)"},
                 {data::blob_module_1, "module 1 (RO#44_1.MOD)"},
                 {data::blob_module_2, "module 2 (RO#44_2.MOD)"},
                 {data::blob_intro_picture, "the intro picture"}};
    for (const auto& blob : fixed) {
        if (static_cast<std::uint32_t>(tables.blob_table[blob.index]) == offset) return blob.name;
    }
    return "the blob";
}

}  // namespace vx::shell
