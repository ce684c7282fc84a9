// The book of an issue: an EPUB 3 with the menu's six pages as its contents (the navigation document
// nests each page's headings and their articles and pictures), the articles as chapters with the
// reader's pages marked, the pictures on pages of their own, the title picture as the cover, and the
// credits with the music menu's lines. The modules and the attached program stay out: an e-reader
// plays no Ogg Vorbis and runs no DOS program.
#pragma once

#include <cstdint>
#include <vector>

#include "export/issue_content.h"

namespace vx::tool::exporting {

// The EPUB's bytes. `modified` is the package's dcterms:modified ("2026-01-02T10:00:00Z").
std::vector<std::uint8_t> epub_bytes(const IssueContent& content, const std::string& identifier,
                                     const std::string& modified);

}  // namespace vx::tool::exporting
