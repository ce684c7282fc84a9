/*
 * Cuts the comment off a line and breaks a text into words, each in one forward pass without an
 * escape character, so a quoted text cannot contain a quote. The two see quotes differently:
 * strip_comment toggles at every quote, while split_words opens a quoted text only where a word
 * starts, so ab"c stays one word.
 */
#include "text_words.h"

namespace vx::modcompose {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

std::string_view strip_comment(std::string_view line) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') {
            quoted = !quoted;
        } else if (line[i] == ';' && !quoted) {
            // The result is a view into the caller's characters and lives no longer than they do.
            return line.substr(0, i);
        }
    }
    return line;
}

std::vector<std::string> split_words(std::string_view text, bool* closed) {
    std::vector<std::string> words;
    std::size_t i = 0;
    if (closed) {
        *closed = true;
    }
    while (i < text.size()) {
        if (is_blank(text[i])) {
            ++i;
            continue;
        }
        if (text[i] == '"') {
            const std::size_t end = text.find('"', i + 1);
            if (end == std::string_view::npos) {
                if (closed) {
                    *closed = false;
                }
                words.emplace_back(text.substr(i + 1));
                break;
            }
            words.emplace_back(text.substr(i + 1, end - i - 1));
            // No blank is needed after the closing quote: "a"b gives the words a and b, and ""
            // gives an empty word.
            i = end + 1;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && !is_blank(text[end])) {
            ++end;
        }
        words.emplace_back(text.substr(i, end - i));
        i = end;
    }
    return words;
}

}  // namespace vx::modcompose
