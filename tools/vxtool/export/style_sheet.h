// The style sheet of the web site and the book: prose in a column that reflows to the screen, kept
// lines in a monospaced face that shrinks with a phone's width (and scrolls past 70 characters), the
// menu's two columns side by side on a wide screen and one under the other on a narrow one.
#pragma once

#include <string>

namespace vx::tool::exporting {

// `book`: without what an e-reader decides itself (the page's width and colours).
std::string style_sheet(bool book);

}  // namespace vx::tool::exporting
