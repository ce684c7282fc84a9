// vxtool export: an issue as a static web site (--html) and as an EPUB 3 book (--epub), from an issue
// file or a source folder (packed in memory first, as preview does). A damaged blob is named and
// left out; the rest is exported and the exit code is 1.
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <optional>

#include "archive/byte_source.h"
#include "command_table.h"
#include "data/printable_text.h"
#include "export/epub_writer.h"
#include "export/issue_content.h"
#include "export/site_links.h"
#include "export/site_writer.h"
#include "host/atomic_file.h"
#include "issue_packer.h"
#include "reader_program.h"
#include "tool_error.h"

namespace vx::tool {
namespace {

struct ExportOptions {
    PackInputs inputs;
    std::optional<std::filesystem::path> source, html, epub, reader;
    bool vorbis = true;
};

ExportOptions parse(std::span<const std::string> arguments) {
    ExportOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        const auto value = [&]() -> const std::string& {
            if (i + 1 == arguments.size()) throw UsageError(word + " needs a value");
            return arguments[++i];
        };
        if (word == "--html") options.html = value();
        else if (word == "--epub") options.epub = value();
        else if (word == "--no-vorbis") options.vorbis = false;
        else if (word == "--search") options.inputs.search_folders.emplace_back(value());
        else if (word == "--reader") options.reader = value();
        else if (word == "--transliterate") options.inputs.conversion.transliterate = true;
        else if (word == "--fit") options.inputs.pictures.fit = true;
        else if (word == "--dither") options.inputs.pictures.dither = true;
        else if (!word.starts_with("-") && !options.source) options.source = word;
        else throw UsageError("unexpected '" + word + "'");
    }
    if (!options.source) throw UsageError("no issue file or source folder");
    if (!options.html && !options.epub) throw UsageError("nothing to write: --html OUT/, --epub OUT.epub or both");
    return options;
}

// The issue file's bytes: read, or packed from the source folder with the reader program.
std::vector<std::uint8_t> issue_file(ExportOptions& options) {
    if (!std::filesystem::is_directory(*options.source)) return archive::read_whole_file(*options.source);
    options.inputs.source_folder = *options.source;
    Warnings warnings;
    const PackedIssue issue = pack_issue(options.inputs, warnings);
    for (const std::string& warning : warnings) std::cerr << "vxtool: warning: " << data::printable(warning) << '\n';
    const std::filesystem::path reader_path = options.reader ? *options.reader : default_reader();
    const auto reader_bytes = archive::read_whole_file(reader_path);
    check_reader_program(reader_bytes, reader_path.string());
    return assemble_issue_file(lean_reader_program(reader_bytes).bytes, reader_path.string(), issue);
}

// dcterms:modified: SOURCE_DATE_EPOCH when it is set (a reproducible build), else now.
std::string modified_time() {
    std::time_t when = std::time(nullptr);
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch != nullptr && *epoch != '\0') {
        when = static_cast<std::time_t>(std::strtoll(epoch, nullptr, 10));
    }
    std::tm utc{};
    gmtime_r(&when, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// The same issue file always gets the same identifier.
std::string identifier_of(std::span<const std::uint8_t> file) {
    const auto crc = crc32(0, file.data(), static_cast<uInt>(file.size()));
    char text[64];
    std::snprintf(text, sizeof text, "urn:vortamellix44:issue:%08lx:%zu", static_cast<unsigned long>(crc), file.size());
    return text;
}

// The book's path from the site's folder when the book is written inside it, else nothing.
std::string book_inside(const ExportOptions& options) {
    if (!options.epub) return "";
    const auto site = std::filesystem::weakly_canonical(std::filesystem::absolute(*options.html));
    const auto book = std::filesystem::weakly_canonical(std::filesystem::absolute(*options.epub));
    const auto relative = book.lexically_relative(site);
    if (relative.empty() || *relative.begin() == "..") return "";
    std::string href;
    for (const auto& part : relative) href += (href.empty() ? "" : "/") + exporting::url_escaped(part.string());
    return href;
}

}  // namespace

int export_command(std::span<const std::string> arguments) {
    ExportOptions options = parse(arguments);
    const std::string name = options.source->string();
    const auto file = issue_file(options);
    const exporting::IssueContent content = exporting::gather_content(file, name, {.render_vorbis = options.vorbis});
    if (options.html) {
        exporting::write_site(content, *options.html, book_inside(options));
        std::cout << "vxtool: " << data::printable(options.html->string()) << ": " << content.articles.size()
                  << " articles, " << content.pictures.size() + (content.title_picture ? 1 : 0) + (content.intro_picture ? 1 : 0)
                  << " pictures, " << content.modules.size() << " modules\n";
    }
    if (options.epub) {
        platform::write_file_atomically(*options.epub, exporting::epub_bytes(content, identifier_of(file), modified_time()));
        std::cout << "vxtool: " << data::printable(options.epub->string()) << ": the book of " << content.articles.size()
                  << " chapters\n";
    }
    for (const std::string& problem : content.problems) std::cerr << "vxtool export: " << problem << '\n';
    return content.problems.empty() ? 0 : 1;
}

}  // namespace vx::tool
