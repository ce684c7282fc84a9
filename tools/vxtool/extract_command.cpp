// vxtool extract: every blob of an issue file into a folder, by its title where known; articles also as
// UTF-8 text, pictures also as PNG.
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "archive/byte_source.h"
#include "command_table.h"
#include "data/printable_text.h"
#include "host/atomic_file.h"
#include "host/utf8_path.h"
#include "issue_catalog.h"
#include "issue_commands.h"
#include "picture_png.h"
#include "text_conversion.h"
#include "tool_error.h"

namespace vx::tool {
namespace {

// Characters that Windows refuses in a file name besides the separators.
#ifdef _WIN32
constexpr std::string_view reserved_characters = ":*?\"<>|";
#else
constexpr std::string_view reserved_characters;
#endif

// A title made safe as a file name: no path separators or control characters (nor, on Windows, the
// characters it reserves), no leading dots.
std::string safe_file_name(const std::string& title) {
    std::string name;
    for (const char c : title) {
        const auto byte = static_cast<unsigned char>(c);
        const bool reserved = reserved_characters.find(c) != std::string_view::npos;
        name += (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F || reserved) ? '_' : c;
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

// The files one blob becomes: the raw blob and, for articles and pictures, a derived text or PNG.
struct BlobFiles {
    std::string raw;
    std::string derived;  // empty when none
};

std::string derived_extension(const std::string& extension) {
    if (extension == ".cp437.txt") return ".txt";
    if (extension == ".pcx" || extension == ".pic") return ".png";
    return "";
}

// Names of their own for every file written: a blob gets "-2", "-3" ... after its stem until neither
// its raw nor its derived name is taken by any file written before. Names are compared without case,
// so that the folder also unpacks on a file system that ignores it.
class UniqueNames {
public:
    BlobFiles claim(const Naming& naming) {
        const std::string derived = derived_extension(naming.extension);
        for (int n = 1;; ++n) {
            const std::string stem = n == 1 ? naming.stem : naming.stem + "-" + std::to_string(n);
            BlobFiles files{stem + naming.extension, derived.empty() ? "" : stem + derived};
            if (taken(files.raw) || (!files.derived.empty() && taken(files.derived))) continue;
            taken_.insert(folded(files.raw));
            if (!files.derived.empty()) taken_.insert(folded(files.derived));
            return files;
        }
    }

private:
    static std::string folded(std::string name) {
        for (char& c : name) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        return name;
    }
    bool taken(const std::string& name) const { return taken_.contains(folded(name)); }

    std::set<std::string> taken_;
};

// A file of that name is in the folder already (the user's, or an earlier extract's): kept and said,
// unless --force lets it be replaced.
bool kept_as_it_is(const std::filesystem::path& path, bool force) {
    std::error_code error;
    if (force || !std::filesystem::exists(std::filesystem::symlink_status(path, error))) return false;
    std::fprintf(stderr, "vxtool extract: %s: is there already and was kept (--force replaces it)\n",
                 data::printable(path.string()).c_str());
    return true;
}

// Writes the blob's files; a derived PNG that cannot be made is reported and counted, the raw file
// stays. A file kept as it was is counted too.
bool write_blob(const std::filesystem::path& folder, const CatalogEntry& entry, const Naming& naming,
                const BlobFiles& files, const std::string& issue_name, bool force) {
    const bool runnable = entry.kind == "attachment" || entry.kind == "executable";
    bool all_written = true;
    if (kept_as_it_is(folder / platform::path_from_utf8(files.raw), force)) {
        all_written = false;
    } else {
        platform::write_file_atomically(folder / platform::path_from_utf8(files.raw), entry.bytes,
                                       runnable ? platform::FileMode::executable : platform::FileMode::regular);
    }
    if (!files.derived.empty() && kept_as_it_is(folder / platform::path_from_utf8(files.derived), force)) return false;
    const std::string blob = issue_name + ": " + entry.description() + " (blob at archive offset " +
                             std::to_string(entry.extent.offset) + ")";
    try {
        if (naming.extension == ".cp437.txt") {
            const std::string text = article_to_utf8({reinterpret_cast<const char*>(entry.bytes.data()), entry.bytes.size()});
            platform::write_file_atomically(folder / platform::path_from_utf8(files.derived),
                                           {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
        } else if (naming.extension == ".pcx") {
            write_pcx_as_png(entry.bytes, blob, folder / platform::path_from_utf8(files.derived));
        } else if (naming.extension == ".pic") {
            write_pic_as_png(entry.bytes, blob, folder / platform::path_from_utf8(files.derived));
        }
    } catch (const ToolError& error) {
        std::fprintf(stderr, "vxtool extract: %s; %s written without its PNG\n", error.what(),
                     data::printable(files.raw).c_str());
        return false;
    }
    return all_written;
}

}  // namespace

int extract_command(std::span<const std::string> arguments) {
    std::vector<std::string> words;
    bool force = false;
    for (const std::string& word : arguments) {
        if (word == "--force") force = true;
        else if (word.starts_with("-") && word != "-") throw UsageError("unexpected '" + word + "'");
        else words.push_back(word);
    }
    if (words.size() != 2) throw UsageError("an issue file and a folder");
    const std::string& name = words[0];
    const std::filesystem::path folder = platform::path_from_utf8(words[1]);
    const auto file = archive::read_whole_file(platform::path_from_utf8(name));
    const Catalog catalog = catalog_issue(file, name);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw ToolError(place(folder.string()) + "cannot create: " + error.message());

    // A damaged blob is skipped and named; the others are written all the same.
    UniqueNames names;
    std::size_t problems = 0;
    for (const CatalogEntry& entry : catalog.entries) {
        if (!entry.damage.empty()) {
            std::fprintf(stderr, "vxtool extract: %s: %s is damaged and was skipped (blob at archive offset %u %s)\n",
                         data::printable(name).c_str(), entry.description().c_str(), entry.extent.offset,
                         entry.damage.c_str());
            ++problems;
            continue;
        }
        const Naming naming = naming_of(entry);
        if (!write_blob(folder, entry, naming, names.claim(naming), name, force)) ++problems;
    }
    return problems == 0 ? 0 : 1;
}

}  // namespace vx::tool
