// The rules, each with its cases: the rows that open, titles, the menu header, save names,
// the attachment's name and command line, pagination and the PCX run-length rule.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/article_pages.h"
#include "rules/attachment.h"
#include "rules/menu_rows.h"
#include "rules/pcx.h"
#include "rules/save_names.h"
#include "rules/titles.h"

namespace vx::rules {
namespace {

using Bytes = std::vector<std::uint8_t>;

data::MenuEntry row(std::uint8_t kind, const std::string& title) {
    data::MenuEntry entry;
    entry.kind = kind;
    entry.title.fill(' ');
    entry.title[data::title_length] = 0;
    std::copy_n(title.begin(), std::min(title.size(), data::title_length), entry.title.begin());
    return entry;
}

TEST(MenuRows, OnlyArticlesPicturesAndTheAttachmentOpen) {
    for (int kind = 0; kind < 256; ++kind) {
        const bool opens = kind == data::kind_article || kind == data::kind_picture || kind == data::kind_attachment;
        EXPECT_EQ(opens_something(static_cast<std::uint8_t>(kind)), opens) << kind;
        EXPECT_EQ(kind_name(static_cast<std::uint8_t>(kind)).empty(), !opens) << kind;
    }
    EXPECT_EQ(entry_number(0, 0), 0u);
    EXPECT_EQ(entry_number(1, 5), 41u);
    EXPECT_EQ(entry_number(5, 35), 215u);
}

TEST(MenuRows, TheHeaderCarriesThePageDigit) {
    EXPECT_EQ(menu_header(0), "VORTAMELLIX #44                     page 1/6");
    EXPECT_EQ(menu_header(5), "VORTAMELLIX #44                     page 6/6");
    std::vector<std::uint8_t> header(menu_header_text.begin(), menu_header_text.end());
    write_page_digit(header, 3);
    EXPECT_EQ(std::string(header.begin(), header.end()), menu_header(3));
}

TEST(Titles, TrailingBlanksGoAndEveryByteIsItsGlyph) {
    struct Case {
        const char* what;
        std::string title;
        std::string trimmed;
        std::string glyphs;
    };
    const std::vector<Case> cases = {
        {"plain", "Napkelte", "Napkelte", "Napkelte"},
        {"inner blanks kept", "  Two  words", "  Two  words", "  Two  words"},
        {"all blank", "", "", ""},
        {"Hungarian letters", "\x8F" "rv\x93z", "\x8F" "rv\x93z", "\xc3\x81rv\xc5\x91z"},
        {"LF and CR are glyphs", "\nFAKE\rX", "\nFAKE\rX", "\xe2\x97\x99" "FAKE\xe2\x99\xaaX"},
        {"ESC and TAB are glyphs", "\x1b[2J\t", "\x1b[2J\t", "\xe2\x86\x90[2J\xe2\x97\x8b"},
    };
    for (const Case& c : cases) {
        const data::MenuEntry entry = row(data::kind_article, c.title);
        EXPECT_EQ(trimmed_title(entry), c.trimmed) << c.what;
        EXPECT_EQ(trimmed_title_glyphs(entry), c.glyphs) << c.what;
        EXPECT_EQ(title_bytes(entry).size(), data::title_length) << c.what;
    }
}

TEST(SaveNames, ArticlesAndPicturesByTheirEntryNumber) {
    EXPECT_EQ(save_file_name(data::kind_article, 2), "VX44TEXT.002");
    EXPECT_EQ(save_file_name(data::kind_article, 41), "VX44TEXT.041");
    EXPECT_EQ(save_file_name(data::kind_picture, 4), "VX44G004.PCX");
    EXPECT_EQ(save_file_name(data::kind_picture, 215), "VX44G215.PCX");
    EXPECT_EQ(save_file_name(data::kind_attachment, 7), std::nullopt);
    EXPECT_EQ(save_file_name(data::kind_inert, 7), std::nullopt);
    EXPECT_EQ(save_file_name(9, 7), std::nullopt);
}

TEST(Attachment, TheFirstWordIsWrittenAndRunTheWholeTitleIsTheCommandLine) {
    struct Case {
        std::string title;
        std::string file;
    };
    for (const Case& c : {Case{"VXKVIZ44.RUN", "VXKVIZ44.RUN"}, Case{"QUIZ.RUN ARG", "QUIZ.RUN"},
                          Case{"QUIZ.RUN extra words", "QUIZ.RUN"}, Case{"A.B", "A.B"},
                          Case{"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKL"}}) {
        EXPECT_EQ(attachment_file_name(row(data::kind_attachment, c.title)), c.file) << c.title;
    }
    const auto tail = attachment_command_tail(row(data::kind_attachment, "QUIZ.RUN ARG"));
    EXPECT_EQ(tail[0], 31);
    EXPECT_EQ(std::string(tail.begin() + 1, tail.begin() + 13), "QUIZ.RUN ARG");
    EXPECT_EQ(tail[31], ' ');
    EXPECT_EQ(tail[32], '\r');
}

TEST(Attachment, NamesThatAreNotSoundAreRefusedWithOneMessage) {
    struct Case {
        std::string title;
        std::optional<std::string> says;  // a part of the message; nothing when the name is sound
    };
    const std::vector<Case> cases = {
        {"VXKVIZ44.RUN", std::nullopt},
        {"QUIZ.RUN ARG", std::nullopt},
        {"RO#44.EXE", "is the name of a file the reader writes itself"},
        {"ro#44.exe", "is the name of a file the reader writes itself"},
        {"REVERORA.EXE", "is the name of a file the reader writes itself"},
        {"VX44TEXT.002", "is the name of a file the reader writes itself"},
        {"VX44G100.PCX", "is the name of a file the reader writes itself"},
        {"KALVORIN.MOD", "is the name of a file the reader writes itself"},
        {".HIDDEN", "is not an 8.3 file name"},
        {"A\x1b[2J.RUN", "is not an 8.3 file name"},
        {"../X.RUN", "is not an 8.3 file name"},
        {"MISSINGPROGRAM.RUN", "is not an 8.3 file name"},
        {"", "is not an 8.3 file name"},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> refusal = attachment_refusal(row(data::kind_attachment, c.title));
        ASSERT_EQ(refusal.has_value(), c.says.has_value()) << c.title;
        if (!refusal) continue;
        EXPECT_NE(refusal->find(*c.says), std::string::npos) << *refusal;
        EXPECT_TRUE(refusal->starts_with("the attachment '")) << *refusal;
        // No control byte of the title reaches the message.
        for (const char ch : *refusal) EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20) << *refusal;
    }
}

Bytes article(int lines) {
    Bytes text;
    for (int i = 1; i <= lines; ++i) {
        const std::string line = "line " + std::to_string(i);
        text.insert(text.end(), line.begin(), line.end());
        text.push_back('\r');
        text.push_back('\n');
    }
    text.push_back(26);
    text.push_back(0xFF);
    return text;
}

TEST(ArticlePages, APageAfterEvery20thCr) {
    struct Case {
        int lines;
        std::vector<std::size_t> page_lines;
    };
    for (const Case& c : {Case{0, {0}}, Case{19, {19}}, Case{20, {20, 0}}, Case{21, {20, 1}}, Case{41, {20, 20, 1}}}) {
        const Bytes text = article(c.lines);
        const std::vector<std::size_t> starts = article_page_starts(text);
        std::vector<std::size_t> counts;
        for (const std::size_t start : starts) counts.push_back(article_page_lines(text, start).size());
        EXPECT_EQ(counts, c.page_lines) << c.lines << " lines";
    }
}

TEST(ArticlePages, LineEndsAndTheTextsEnd) {
    const Bytes text = {'a', 0, '\n', 'b', '\r', '\n', 'c', 26, 0xFF};
    const std::vector<LineExtent> lines = article_page_lines(text, 0);
    ASSERT_EQ(lines.size(), 2u);  // "c" has no line end and is not shown
    EXPECT_EQ(lines[0].begin, 0u);
    EXPECT_EQ(lines[0].end, 1u);
    EXPECT_EQ(lines[1].begin, 3u);
    EXPECT_EQ(lines[1].end, 4u);
    // A CR among the text's last two bytes starts its page at the last byte, not past the text.
    Bytes twenty = article(20);
    twenty.resize(twenty.size() - 2);  // no end mark, no 0xFF: the 20th CR LF ends the bytes
    EXPECT_EQ(article_page_starts(twenty).back(), twenty.size() - 1);
}

TEST(ArticlePages, StoredLinesSplitAtCrLfOnly) {
    const Bytes stored = {'a', '\r', 'b', '\r', '\n', '\r', '\n', 'c', '\n', 'd', '\r', '\n', 26};
    EXPECT_EQ(stored_article_lines(stored), (std::vector<std::string>{"a\rb", "", "c\nd"}));
    EXPECT_TRUE(stored_article_lines(Bytes{26}).empty());
    EXPECT_EQ(stored_article_lines(Bytes{'x'}), (std::vector<std::string>{"x"}));
}

TEST(RunLength, CodesAndTheirEdges) {
    struct Case {
        const char* what;
        Bytes codes;
        std::size_t pixels;
        Bytes out;
    };
    const std::vector<Case> cases = {
        {"single pixels below 0xC0", {1, 2, 0xBF}, 4, {1, 2, 0xBF, 0}},
        {"a run", {0xC3, 9}, 4, {9, 9, 9, 0}},
        {"a run of 0 counts as 1", {0xC0, 5, 7}, 3, {5, 7, 0}},
        {"a run of 63", {0xFF, 4}, 64, Bytes(63, 4)},
        {"a run is cut at the end", {0xC5, 3}, 2, {3, 3}},
        {"a run code without its value ends it", {1, 0xC4}, 3, {1, 0, 0}},
        {"a value of 0xC0 or more after a run code", {0xC2, 0xC7}, 2, {0xC7, 0xC7}},
    };
    for (const Case& c : cases) {
        Bytes out(c.pixels, 0);
        decode_run_length_into(c.codes, out);
        Bytes expected = c.out;
        expected.resize(out.size(), 0);
        EXPECT_EQ(out, expected) << c.what;
    }
}

Bytes pcx(int width, int height, int bytes_per_line, const Bytes& codes) {
    Bytes file(pcx_header_bytes, 0);
    file[0] = 0x0A;
    file[1] = 5;
    file[2] = 1;
    file[3] = 8;
    file[8] = static_cast<std::uint8_t>(width - 1);
    file[10] = static_cast<std::uint8_t>(height - 1);
    file[65] = 1;
    file[66] = static_cast<std::uint8_t>(bytes_per_line);
    for (const std::uint8_t code : codes) file.push_back(code);
    file.push_back(0x0C);
    for (int i = 0; i < 256; ++i) {
        file.push_back(static_cast<std::uint8_t>(i));
        file.push_back(0);
        file.push_back(static_cast<std::uint8_t>(255 - i));
    }
    return file;
}

TEST(Pcx, DecodesTheWindowOfEachScanLine) {
    // 3x2 in lines of 4 bytes: the fourth byte of each line is padding and not shown.
    const Bytes file = pcx(3, 2, 4, {1, 2, 3, 99, 0xC3, 4, 98});
    ASSERT_EQ(pcx_problem(file), std::nullopt);
    const PcxPicture picture = decode_pcx(file);
    EXPECT_EQ(picture.width, 3);
    EXPECT_EQ(picture.height, 2);
    EXPECT_EQ(picture.indexes, (Bytes{1, 2, 3, 4, 4, 4}));
    EXPECT_EQ(picture.palette.size(), pcx_palette_bytes);
    EXPECT_EQ(picture.palette[3 * 4 + 2], 251);
    // A stream that ends early leaves colour 0.
    EXPECT_EQ(decode_pcx(pcx(2, 2, 2, {0xC0, 5, 7})).indexes, (Bytes{5, 7, 0, 0}));
}

TEST(Pcx, WhatIsNotAPictureIsNamed) {
    Bytes good = pcx(2, 2, 2, {1, 2, 3, 4});
    struct Case {
        const char* what;
        Bytes file;
        const char* says;
    };
    Bytes four_bits = good;
    four_bits[3] = 4;
    Bytes no_marker = good;
    no_marker[no_marker.size() - pcx_palette_bytes - 1] = 0;
    const std::vector<Case> cases = {
        {"too short", Bytes(200, 0), "too short"},
        {"4 bits", four_bits, "not 8 bits"},
        {"no palette marker", no_marker, "no palette"},
        {"a line narrower than its window", pcx(4, 2, 3, {}), "does not fit"},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> problem = pcx_problem(c.file);
        ASSERT_TRUE(problem) << c.what;
        EXPECT_NE(problem->find(c.says), std::string::npos) << *problem;
    }
}

}  // namespace
}  // namespace vx::rules
