// vxtool pack: builds RO#44.EXE from an issue's source folder and the reader program.
#include <iostream>
#include <optional>

#include "archive/byte_source.h"
#include "command_table.h"
#include "data/printable_text.h"
#include "host/atomic_file.h"
#include "host/utf8_path.h"
#include "issue_commands.h"
#include "issue_packer.h"
#include "reader_program.h"
#include "tool_error.h"

namespace vx::tool {

namespace {

// The issue file may not replace one of the files it is made of (the manifest, an article, a module,
// the reader program): the same file by device and inode, whatever the names.
void check_output_is_no_input(const std::filesystem::path& output, const std::vector<std::filesystem::path>& inputs) {
    std::error_code error;
    if (!std::filesystem::exists(output, error)) return;
    for (const std::filesystem::path& input : inputs) {
        if (std::filesystem::equivalent(output, input, error)) {
            throw UsageError("-o " + output.string() + " is " + input.string() +
                             ", one of the files the issue is made of; name another output file");
        }
    }
}

}  // namespace

int pack_command(std::span<const std::string> arguments) {
    PackInputs inputs;
    std::optional<std::filesystem::path> source;
    std::filesystem::path output = "RO#44.EXE";
    std::optional<std::filesystem::path> reader;
    bool check_only = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        // Every option's value names a file or a folder.
        const auto value = [&]() -> std::filesystem::path {
            if (i + 1 == arguments.size()) throw UsageError(word + " needs a value");
            return platform::path_from_utf8(arguments[++i]);
        };
        if (word == "-o") output = value();
        else if (word == "--search") inputs.search_folders.emplace_back(value());
        else if (word == "--reader") reader = value();
        else if (word == "--allow-outside") inputs.allow_outside_files = true;
        else if (word == "--transliterate") inputs.conversion.transliterate = true;
        else if (word == "--check") check_only = true;
        else if (word == "--fit") inputs.pictures.fit = true;
        else if (word == "--dither") inputs.pictures.dither = true;
        else if (!word.starts_with("-") && !source) source = platform::path_from_utf8(word);
        else throw UsageError("unexpected '" + word + "'");
    }
    if (!source) throw UsageError("no source folder");
    inputs.source_folder = *source;
    const std::filesystem::path reader_path = reader ? *reader : default_reader();

    Warnings warnings;
    const PackedIssue issue = pack_issue(inputs, warnings);
    for (const std::string& warning : warnings) std::cerr << "vxtool: warning: " << data::printable(warning) << '\n';
    const auto reader_bytes = archive::read_whole_file(reader_path);
    check_reader_program(reader_bytes, reader_path.string());
    if (check_only) {
        std::cerr << "vxtool: " << source->string() << ": every check passed"
                  << (warnings.empty() ? "" : ", with the warnings above") << "; nothing written\n";
        return 0;
    }
    std::vector<std::filesystem::path> files_read = issue.files_read;
    files_read.push_back(reader_path);
    check_output_is_no_input(output, files_read);
    const LeanReader lean = lean_reader_program(reader_bytes);
    const auto file = assemble_issue_file(lean.bytes, reader_path.string(), issue);
    platform::write_file_atomically(output, file, platform::FileMode::executable);
    return 0;
}

}  // namespace vx::tool
