// Building an issue from its source folder: the manifest laid out into the menu table, every file
// found, converted and checked, the blobs imploded and chained into the archive, and the issue file
// assembled from the reader program, the data block and the archive.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "content_checks.h"
#include "data/issue_tables.h"
#include "picture_input.h"
#include "text_conversion.h"

namespace vx::tool {

struct PackInputs {
    std::filesystem::path source_folder;                // holds issue.txt
    std::vector<std::filesystem::path> search_folders;  // where files are looked for after the source folder
    // Files named by absolute paths, with "..", or through links that lead out of their folder.
    bool allow_outside_files = false;
    ConversionOptions conversion;
    PictureOptions pictures;  // how PNG pictures are made the reader's
};

struct PackedIssue {
    data::IssueTables tables;
    std::vector<std::uint8_t> archive;
    std::vector<std::filesystem::path> files_read;  // the manifest and every file it named
};

// Throws ToolError naming the file (and line) of the first problem; `warnings` collects the rest.
PackedIssue pack_issue(const PackInputs& inputs, Warnings& warnings);

// The reader program's bytes (an ELF file with nothing after its image and with the reader's marker),
// the data block, the archive. Throws ToolError naming `reader_name` when the reader is not such a program.
std::vector<std::uint8_t> assemble_issue_file(std::span<const std::uint8_t> reader, const std::string& reader_name,
                                              const PackedIssue& issue);

}  // namespace vx::tool
