// The reader's character set: code page 437 with three letters changed for Hungarian (0x8F Á, 0x93 ő,
// 0x96 ű). One table serves every direction: the program's messages (written here in UTF-8 and turned
// into bytes at compile time), vxtool's conversion of an issue's texts, and the terminal text screen.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vx::data {

// Unicode code point of each byte as the font draws it. 0x00 is blank.
inline constexpr std::array<char32_t, 256> code_page = {
    U' ',    U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►',    U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    U' ',    U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0',    U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@',    U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P',    U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`',    U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p',    U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
    U'Ç',    U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Á',
    U'É',    U'æ', U'Æ', U'ő', U'ö', U'ò', U'ű', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á',    U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    U'░',    U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└',    U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨',    U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α',    U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡',    U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};

// The byte that draws `c`, if the font has it. Control characters CR, LF and tab map to themselves.
constexpr std::optional<std::uint8_t> byte_of(char32_t c) {
    if (c == U'\r' || c == U'\n' || c == U'\t') return static_cast<std::uint8_t>(c);
    if (c == U' ') return std::uint8_t{0x20};
    for (std::size_t i = 1; i < code_page.size(); ++i) {
        if (code_page[i] == c) return static_cast<std::uint8_t>(i);
    }
    return std::nullopt;
}

// Appends the UTF-8 form of a character to `out`.
void append_utf8_code_point(std::string& out, char32_t c);
// Appends the UTF-8 form of the byte's character to `out`.
void append_utf8(std::string& out, std::uint8_t byte);
std::string to_utf8(std::string_view code_page_text);

// Text turned into the code page at compile time: `constexpr auto t = cp437(u8"Nincs egér!");`.
template <std::size_t N>
struct Cp437Text {
    std::array<char, N> bytes{};
    std::size_t size = 0;
    constexpr std::string_view view() const { return {bytes.data(), size}; }
};

template <std::size_t N>
consteval Cp437Text<N> cp437(const char8_t (&utf8)[N]) {
    Cp437Text<N> text;
    std::size_t i = 0;
    while (i + 1 < N) {  // the literal's final NUL is not part of the text
        const auto lead = static_cast<unsigned char>(utf8[i]);
        char32_t c = 0;
        std::size_t length = 1;
        if (lead < 0x80) c = lead;
        else if ((lead & 0xE0) == 0xC0) { c = lead & 0x1Fu; length = 2; }
        else if ((lead & 0xF0) == 0xE0) { c = lead & 0x0Fu; length = 3; }
        else { c = lead & 0x07u; length = 4; }
        for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
        i += length;
        const std::optional<std::uint8_t> byte = byte_of(c);
        if (!byte) throw "character without a glyph in the code page";  // a compile error
        text.bytes[text.size++] = static_cast<char>(*byte);
    }
    return text;
}

}  // namespace vx::data
