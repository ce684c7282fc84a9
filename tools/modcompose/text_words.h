// Splitting score lines into words.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vx::modcompose {

// The line without its comment (from ';' outside a quoted text to the end).
std::string_view strip_comment(std::string_view line);

// Words separated by blanks; a quoted text is one word, without its quotes.
// Returns false in `closed` when a quote is left open.
std::vector<std::string> split_words(std::string_view text, bool* closed = nullptr);

}  // namespace vx::modcompose
