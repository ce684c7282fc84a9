#include "export/language.h"

#include <array>
#include <cctype>

namespace vx::tool::exporting {
namespace {

// Words of both languages ("a", "is", "be") are in neither list.
constexpr std::array<std::string_view, 24> hungarian_words = {
    "az", "és", "hogy", "nem", "egy", "de", "meg", "van", "már", "csak", "ha", "mint",
    "még", "ez", "azt", "vagy", "volt", "ki", "el", "itt", "mi", "ami", "ezt", "sem"};
constexpr std::array<std::string_view, 24> english_words = {
    "the", "and", "of", "to", "in", "an", "it", "that", "for", "you", "with", "on",
    "as", "are", "this", "was", "at", "our", "by", "not", "or", "from", "we", "have"};
// The lower-case letters of Hungarian that English does not write, in UTF-8.
constexpr std::array<std::string_view, 9> hungarian_letters = {"á", "é", "í", "ó", "ö", "ő", "ú", "ü", "ű"};

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& words, std::string_view word) {
    for (const std::string_view w : words) {
        if (w == word) return true;
    }
    return false;
}

}  // namespace

std::string language_of(std::string_view text) {
    long hungarian = 0, english = 0;
    std::string word;
    const auto count_word = [&] {
        if (listed(hungarian_words, word)) ++hungarian;
        if (listed(english_words, word)) ++english;
        word.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x80) {
            for (const std::string_view letter : hungarian_letters) {
                if (text.substr(i).starts_with(letter)) ++hungarian;
            }
            word += static_cast<char>(byte);
        } else if (std::isalpha(byte) != 0) {
            word += static_cast<char>(std::tolower(byte));
        } else {
            count_word();
        }
    }
    count_word();
    return english > hungarian ? "en" : "hu";
}

}  // namespace vx::tool::exporting
