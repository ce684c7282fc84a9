// vxtool extract: every blob of an issue file into a folder, by its title where known; articles also as
// UTF-8 text, pictures also as PNG.
#include <map>
#include <set>

#include "archive/atomic_file.h"
#include "archive/byte_source.h"
#include "issue_catalog.h"
#include "command_table.h"
#include "issue_commands.h"
#include "picture_png.h"
#include "text_conversion.h"
#include "tool_error.h"

namespace vx::tool {
namespace {

// A title made safe as a file name: no path separators or control characters, no leading dots.
std::string safe_file_name(const std::string& title) {
    std::string name;
    for (const char c : title) {
        const auto byte = static_cast<unsigned char>(c);
        name += (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F) ? '_' : c;
    }
    while (!name.empty() && (name.front() == '.' || name.front() == ' ')) name.erase(name.begin());
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

// The name stem and the raw file's extension of each kind.
struct Naming {
    std::string stem;
    std::string extension;
};

Naming naming_of(const CatalogEntry& entry) {
    static const std::map<std::string, std::string> extensions{
        {"article", ".cp437.txt"}, {"text", ".cp437.txt"}, {"picture", ".pcx"}, {"title-picture", ".pcx"},
        {"pcx", ".pcx"}, {"intro-picture", ".pic"}, {"pic", ".pic"}, {"mod", ".mod"}, {"executable", ".bin"},
        {"data", ".bin"}};
    std::string stem = safe_file_name(entry.title);
    if (entry.kind == "title-picture" || entry.kind == "intro-picture") stem = entry.kind;
    const bool named_file = entry.kind == "attachment" || entry.kind.starts_with("module") || entry.kind == "intro-module";
    if (stem.empty()) stem = "blob-" + std::to_string(entry.extent.offset);
    const auto known = extensions.find(entry.kind);
    return {stem, named_file || known == extensions.end() ? "" : known->second};
}

class UniqueNames {
public:
    // `stem` + `extension`, with "-2", "-3" ... after the stem when taken already.
    std::string claim(const std::string& stem, const std::string& extension) {
        std::string candidate = stem;
        for (int n = 2; taken_.contains(candidate); ++n) candidate = stem + "-" + std::to_string(n);
        taken_.insert(candidate);
        return candidate + extension;
    }

private:
    std::set<std::string> taken_;
};

std::string replace_suffix(const std::string& name, const std::string& from, const std::string& to) {
    return name.substr(0, name.size() - from.size()) + to;
}

}  // namespace

int extract_command(std::span<const std::string> arguments) {
    if (arguments.size() != 2) throw UsageError("an issue file and a folder");
    const std::string& name = arguments[0];
    const std::filesystem::path folder = arguments[1];
    const auto file = archive::read_whole_file(name);
    const Catalog catalog = catalog_issue(file, name);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw ToolError(place(folder.string()) + "cannot create: " + error.message());

    UniqueNames names;
    for (const CatalogEntry& entry : catalog.entries) {
        const Naming naming = naming_of(entry);
        const std::string raw_name = names.claim(naming.stem, naming.extension);
        const std::filesystem::path raw = folder / raw_name;
        const bool runnable = entry.kind == "attachment" || entry.kind == "executable";
        archive::write_file_atomically(raw, entry.bytes,
                                       runnable ? archive::FileMode::executable : archive::FileMode::regular);
        const std::string blob = name + " blob at ArchiveOffset " + std::to_string(entry.extent.offset);
        if (naming.extension == ".cp437.txt") {
            const std::string text = article_to_utf8({reinterpret_cast<const char*>(entry.bytes.data()), entry.bytes.size()});
            archive::write_file_atomically(folder / replace_suffix(raw_name, ".cp437.txt", ".txt"),
                                           {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
        } else if (naming.extension == ".pcx") {
            write_pcx_as_png(entry.bytes, blob, folder / replace_suffix(raw_name, ".pcx", ".png"));
        } else if (naming.extension == ".pic") {
            write_pic_as_png(entry.bytes, blob, folder / replace_suffix(raw_name, ".pic", ".png"));
        }
    }
    return 0;
}

}  // namespace vx::tool
