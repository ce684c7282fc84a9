// The blobs of the demo issue as built (RO#44.EXE in the build's issue folder): every article,
// picture and module, decoded, with the literal mode each is stored in and a name a user knows it by
// (its menu title, or "module 1" and the like).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "codec/implode.h"

namespace vx::bench {

struct DemoBlob {
    std::string name;  // UTF-8
    std::string kind;  // "article", "picture", "module" or "other"
    std::vector<std::uint8_t> bytes;
    codec::ImplodeOptions options;  // as the issue stores it
};

// Throws vx::FatalError when the issue file is missing or damaged.
std::vector<DemoBlob> demo_issue_blobs(const std::filesystem::path& issue_file);

}  // namespace vx::bench
