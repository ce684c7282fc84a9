// The web site of an issue: static pages that need no script.
//   index.html              the title picture, the six menu pages, the music, the attachment, the credits
//   articles/NNN.html       one page per article (NNN: its entry number, as --article N takes it)
//   pictures/NNN.html, .png one page per picture and its PNG; title and intro likewise
//   pictures/index.html     the gallery
//   music/*.mod, *.ogg      the modules and their renderings
//   files/NAME              the attached program
//   style.css
#pragma once

#include <filesystem>

#include "export/issue_content.h"

namespace vx::tool::exporting {

// Writes the files into `folder` (made when missing); files of other names there are left alone.
// `book_href`, when not empty, is the EPUB's place relative to the folder: the index offers it.
// Throws ToolError or FatalError naming the file that cannot be written.
void write_site(const IssueContent& content, const std::filesystem::path& folder, const std::string& book_href = "");

}  // namespace vx::tool::exporting
