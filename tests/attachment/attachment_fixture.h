// An issue whose Attachment row holds a small sh program, and the script steps to run it.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include "support/issue_fixture.h"
#include "support/script_steps.h"

namespace vx::test {

// Answers the music question with no, picks the first display and closes the title picture.
using test::steps::open_menu;
const std::string quit = test::steps::dos;
// Where the Attachment row is clicked: page 1, row 3 of the left column.
inline constexpr const char* click_attachment = "click 100 164\n";

inline Bytes sh_program(const std::string& body) {
    const std::string text = "#!/bin/sh\n" + body;
    return Bytes(text.begin(), text.end());
}

// The fixture with `program` under `title` in row 3 of `page` (0..5).
inline void write_attachment_issue(IssueFixture& issue, const std::string& title, const Bytes& program, int page = 0) {
    issue.set_row(page, 3, data::kind_attachment, title, program);
    issue.write();
}

inline std::string read_text(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Keys typed one by one, Enter at the end.
inline std::string type_line(const std::string& text) {
    std::string script;
    for (const char c : text) script += c == ' ' ? std::string("key space\n") : "key " + std::string(1, c) + "\n";
    return script + "key enter\n";
}

}  // namespace vx::test
