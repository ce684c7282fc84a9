// The texts of a new issue's source folder. Every line of the manifest carries a comment; the boxes
// are framed to exactly their size (20 and 11 lines of 60 characters).
#include <string>
#include <string_view>

#include "skeleton.h"

namespace vx::tool {
namespace {

// Copies the characters, so a temporary string such as the result of article(page) may be passed
// in. No terminating zero is added.
std::vector<std::uint8_t> bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Characters, not bytes: UTF-8 continuation bytes do not count.
std::size_t characters(std::string_view text) {
    std::size_t count = 0;
    // Adds 0 or 1 for each byte: "ZENE-MENÜ" is 10 bytes long but counts as 9, since Ü takes two.
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// `left`, then `content` padded with blanks, then `right`: 60 characters.
std::string framed(std::string_view left, std::string_view content, std::string_view right) {
    std::string line(left);
    line += content;
    const std::size_t used = characters(left) + characters(content) + characters(right);
    // The test keeps the unsigned subtraction from wrapping to a huge count. Content that is too
    // long is neither cut nor refused, and the line then exceeds 60 characters, so callers must
    // keep it within what the edges leave.
    line += std::string(used < 60 ? 60 - used : 0, ' ');
    line += right;
    return line;
}

// Takes a string, not a char, because a piece such as "═" is three bytes long in UTF-8.
std::string repeated(std::string_view piece, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// Adds blanks on the left only; framed fills up the right side. In a width of 56 the 17 characters
// of "≡≡ A NEW ISSUE ≡≡" get 39 / 2 = 19 blanks in front, and framed adds the other 20 behind.
// Text as wide as `width` or wider gets none.
std::string centred(std::string_view text, std::size_t width) {
    const std::size_t n = characters(text);
    const std::size_t left = n < width ? (width - n) / 2 : 0;
    return std::string(left, ' ') + std::string(text);
}

// The paths of the credits, the music lines and the six articles must agree with the keys in
// skeleton_texts, so a rename has to be made in both places. The text may hold quotes and
// brackets, but a closing bracket directly followed by a double quote would end the literal.
constexpr std::string_view manifest = R"(# issue.txt: the manifest of this issue. `vxtool pack FOLDER` reads it and builds RO#44.EXE;
# `vxtool pack --check FOLDER` checks everything and writes nothing. One entry a line, read like the
# menu it makes; a line that begins with '#' is a comment. issue-format.md describes every keyword.

# The title picture, shown at start-up until a click: 640x480, PCX or PNG.
title-picture  art/title.pcx
# The intro picture, shown while the intro module plays (with music only): a 320x200 PIC, or a PNG.
intro-picture  art/intro.pic
# The intro module (written as KALVORIN.MOD); the intro ends at its third song position.
intro-module   music/intro.mod
# The module that plays from the title picture on (RO#44_1.MOD), and the second one (RO#44_2.MOD).
# music/*.score are their sources: `modcompose music/one.score music/one.mod` makes one again.
module-1       music/one.mod
module-2       music/two.mod
# The credits box: exactly 20 lines of exactly 60 characters.
credits        credits.txt
# The music menu's box: exactly 11 lines of 60 characters; lines 7 to 9 are the ones to click.
music-lines    music-lines.txt

# Menu page 1. Every page begins with a heading (capitals, at most 30 characters); a page has two
# columns of 18 rows. Titles are at most 31 characters; a title and its file are apart by two or
# more spaces.
page
heading    FIRST PAGE
# An article: a UTF-8 text file, 20 lines a reader's page, at most 76 characters a line.
article    Welcome                    articles/page-1.txt
# A picture: 640x480 in 256 colours, PCX or PNG (PNG is converted, see vxtool pack --help).
picture    A picture                  pictures/picture-1.pcx
# `blank` leaves a row empty; `right` goes on in the right column.
blank
right
heading    MORE
picture    Another picture            pictures/picture-2.pcx

# Menu page 2.
page
heading    SECOND PAGE
article    The second article         articles/page-2.txt

# Menu page 3.
page
heading    THIRD PAGE
article    The third article          articles/page-3.txt

# Menu page 4.
page
heading    FOURTH PAGE
article    The fourth article         articles/page-4.txt

# Menu page 5.
page
heading    FIFTH PAGE
article    The fifth article          articles/page-5.txt

# Menu page 6: an issue has exactly six pages.
page
heading    SIXTH PAGE
article    The sixth article          articles/page-6.txt
)";

std::string article(int page) {
    const std::string n = std::to_string(page);
    std::string text = "The article of menu page " + n + "\n\n";
    text += "This is a placeholder: write the article in articles/page-" + n + ".txt,\n";
    text += "in UTF-8, and pack the issue again with vxtool pack.\n\n";
    text += "The reader shows 20 lines a page from column 4 of the screen, so a\n";
    text += "line holds at most 76 characters; 70 read best. Longer lines run on\n";
    text += "over the next row, and vxtool pack warns of them with file and line.\n\n";
    text += "Hungarian letters are welcome: á é í ó ö ő ú ü ű, and Á É Ö Ü.\n";
    // These capitals are described in words because a letter without a glyph makes to_code_page
    // throw unless transliteration is on, and the placeholder itself would then be refused.
    text += "The capitals I, O, U with an acute accent and O, U with a double\n";
    text += "acute have no glyph in the font: vxtool pack --transliterate writes\n";
    text += "them as I O Ö U Ü.\n";
    return text;
}

std::string credits() {
    // The edges do not pass through framed, so their counts must give 60 by themselves: 1 + 58 + 1
    // for the outer box, 3 + 54 + 3 for the inner one.
    const std::string top = "╔" + repeated("═", 58) + "╗";
    const std::string bottom = "╚" + repeated("═", 58) + "╝";
    const std::string inner_top = "║ ┌" + repeated("─", 54) + "┐ ║";
    const std::string inner_bottom = "║ └" + repeated("─", 54) + "┘ ║";
    const std::string rule = "║ ├" + repeated("─", 54) + "┤ ║";
    // The edges take 4 + 4 characters here and 2 + 2 in `plain`, which leaves 52 and 56 for the
    // text.
    const auto row = [](std::string_view text) { return framed("║ │ ", text, " │ ║"); };
    const auto plain = [](std::string_view text) { return framed("║ ", text, " ║"); };
    const std::string lines[] = {
        top,
        plain(centred("≡≡ A NEW ISSUE ≡≡", 56)),
        plain(centred("(the credits box: 20 lines of 60 characters)", 56)),
        inner_top,
        row("Editor:        your name"),
        rule,
        row("Articles:      the writers"),
        row("Pictures:      the painters"),
        rule,
        row("Music:         the composers"),
        rule,
        row("Packed with:   vxtool"),
        row(""),
        rule,
        row("Replace credits.txt with your own lines."),
        inner_bottom,
        plain("Greetings to every reader."),
        plain(""),
        plain(""),
        bottom,
    };
    std::string text;
    // The last line gets a line feed too; split_lines makes no extra empty line of it, so 20
    // entries read back as 20 lines.
    for (const auto& line : lines) text += line + "\n";
    return text;
}

// The music menu's layout: the off line and the two module lines (7 to 9), the module's title from
// the line's character 6, its composer from 29 and the group from 46.
std::string music_lines() {
    // The padded fields set the columns, counted from 0: 6 characters of edge, then 6 + 23 = 29
    // and 29 + 17 = 46, which leaves 10 for the group. The title must fit in 23 characters and the
    // composer in 17, as these subtractions are unsigned and would wrap. "Zene KI-kapcsolása" has
    // 18 characters and gets 5 blanks.
    const auto module_line = [](std::string_view title, std::string_view composer, std::string_view group) {
        std::string content = std::string(title) + std::string(23 - characters(title), ' ');
        content += std::string(composer) + std::string(17 - characters(composer), ' ');
        content += group;
        return framed("║ │ ■ ", content, " │ ║");
    };
    const std::string lines[] = {
        "╔" + repeated("═", 58) + "╗",
        framed("║ ", centred("≡≡ A NEW ISSUE ≡≡", 56), " ║"),
        framed("║ ", "", " ║"),
        framed("║ ", centred("ZENE-MENÜ", 56), " ║"),
        framed("║ ", "", " ║"),
        "║ ┌" + repeated("─", 54) + "┐ ║",
        module_line("Zene KI-kapcsolása", "", ""),
        module_line("First tune", "by Composer", "Group"),
        module_line("Second", "by Composer", "Group"),
        "║ └" + repeated("─", 54) + "┘ ║",
        "╚" + repeated("═", 58) + "╝",
    };
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

// A small score: a bass, a harp's broken chords (I IV vi I) and a kick, in one pattern played `positions` times.
std::string score(std::string_view name, int tempo, int transpose, int positions) {
    // Adds the chord's step and the module's transposition into one suffix: with `transpose` 2, a
    // step of 5 gives "hold+7" and -3 gives "hold-1". A total of 0 gives the bare name. The sign
    // is written separately, so a negative total is negated first, or its minus would appear
    // twice.
    const auto shift = [&](std::string_view part, int by) {
        const int total = by + transpose;
        return std::string(part) + (total > 0 ? "+" : total < 0 ? "-" : "") +
               (total != 0 ? std::to_string(total < 0 ? -total : total) : "");
    };
    std::string text = "; The " + std::string(name) + " module of a new issue: edit it, then make the module again with\n";
    text += ";   modcompose music/" + std::string(name) + ".score music/" + std::string(name) + ".mod\n";
    text += "; score-format.md describes the format.\n\n";
    text += "title \"new issue - " + std::string(name) + "\"\nspeed 6\ntempo " + std::to_string(tempo) + "\n\n";
    text += R"(instrument bass
  name "bass"
  kind tone
  wave triangle
  transpose -12
  attack 3
  decay 400
  sustain 0.6
  loop on
  volume 50
end

instrument harp
  name "harp"
  kind pluck
  brightness 0.75
  ring 1.4
  length 700
  volume 38
end

instrument kick
  name "kick"
  kind drum
  base C-3
  pitch 170 48 28
  tone_decay 170
  noise 0.35
  noise_decay 4
  lowpass 3000
  drive 2.5
  length 250
  volume 50
end

part hold
  C-2 bass :16
end

part chord
  C-2 harp :2
  G-2 harp :2
  C-3 harp :2
  E-3 harp :2
  G-2 harp :2
  C-3 harp :2
  E-3 harp :2
  C-3 harp :2
end

part beat
  C-3 kick :4
end

)";
    // The numbers after the colons add up to 64 in each of the three lines: 4 x 16 for hold, 16 x
    // 4 for beat and 4 x 8 x 2 for chord. Bass and harp take the same steps and so change
    // together; beat is not shifted.
    text += "pattern tune\n";
    text += "  1: " + shift("hold", 0) + " " + shift("hold", 5) + " " + shift("hold", -3) + " " + shift("hold", 0) + "\n";
    text += "  2: beat*16\n";
    text += "  3: " + shift("chord", 0) + " " + shift("chord", 5) + " " + shift("chord", -3) + " " + shift("chord", 0) + "\n";
    text += "end\n\norder";
    for (int i = 0; i < positions; ++i) text += " tune";
    return text + "\n";
}

}  // namespace

SkeletonFiles skeleton_texts() {
    SkeletonFiles files;
    files["issue.txt"] = bytes(manifest);
    for (int page = 1; page <= 6; ++page) files["articles/page-" + std::to_string(page) + ".txt"] = bytes(article(page));
    files["credits.txt"] = bytes(credits());
    files["music-lines.txt"] = bytes(music_lines());
    // The name given to score must match the file's key, since the text quotes it in the
    // modcompose command. The intro gets three positions because the manifest lets it end at the
    // third.
    files["music/intro.score"] = bytes(score("intro", 125, 2, 3));
    files["music/one.score"] = bytes(score("one", 118, 0, 2));
    files["music/two.score"] = bytes(score("two", 100, -3, 2));
    return files;
}

}  // namespace vx::tool
