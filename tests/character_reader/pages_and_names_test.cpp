// The character reader's pure parts: an article's pages against the text reader's own pagination,
// the names save mode and the attachment use, finding words, pictures as half-block cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "character_reader/article_pages.h"
#include "character_reader/picture.h"
#include "character_reader/search.h"
#include "common/fatal_error.h"
#include "data/code_page.h"
#include "platform/platform.h"
#include "shell/reader.h"
#include "support/issue_fixture.h"
#include "viewers/text_reader.h"

namespace vx::character_reader {
namespace {

using test::Bytes;

// The text as the WorkBuffer holds it after extraction: the bytes, then 0xFF.
Bytes in_work_buffer(Bytes text) {
    text.push_back(0xFF);
    return text;
}

// Every line has its own number, so a page break that is off by a single line changes the expected
// text.
std::vector<std::string> numbered(int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) lines.push_back("line " + std::to_string(i));
    return lines;
}

TEST(ArticlePages, FollowTheTextReadersBreaksAndLineEnds) {
    struct Case {
        const char* what;
        Bytes text;
        std::vector<ArticlePage> pages;
    };
    const auto lines = [](int first, int count) {
        ArticlePage page;
        for (int i = first; i < first + count; ++i) page.push_back("line " + std::to_string(i));
        return page;
    };
    // A page is full at its twentieth line and the next one begins at once, hence the empty page
    // after exactly 20 lines. Even an empty text has one page. The 26 is the end mark, and a line
    // counts only when its CR or 0 has been met, so the 'b' straight before the mark is lost.
    const std::vector<Case> cases = {
        {"empty", {}, {{}}},
        {"19 lines", test::article_text(numbered(19)), {lines(1, 19)}},
        {"20 lines: an empty second page", test::article_text(numbered(20)), {lines(1, 20), {}}},
        {"21 lines", test::article_text(numbered(21)), {lines(1, 20), lines(21, 1)}},
        {"41 lines", test::article_text(numbered(41)), {lines(1, 20), lines(21, 20), lines(41, 1)}},
        {"a last line without CR is not shown", {'a', '\r', '\n', 'b', 26}, {{"a"}}},
        {"no end mark", test::article_text({"x", "y"}, false), {{"x", "y"}}},
        {"a 0 ends a line like a CR", {'a', 0, '\n', 'b', '\r', '\n'}, {{"a", "b"}}},
        {"a tab is a character", {'a', 9, 'b', '\r', '\n', 26}, {{"a\tb"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(paginate_article(in_work_buffer(c.text)), c.pages) << c.what;
    }
}

// The same breaks as the reader's paginate: every page begins where its page_table entry points.
TEST(ArticlePages, BeginWhereTheReadersPageTablePoints) {
    const data::IssueTables tables{};
    platform::HeadlessBackend backend{""};
    platform::Platform pc{backend, nullptr};
    // The counts sit on and next to multiples of 20, where a break could slip by one line; 513
    // lines give a long table of 26 pages.
    for (const int count : {0, 1, 19, 20, 21, 39, 40, 41, 99, 100, 513}) {
        Reader r(pc, tables);
        const Bytes text = test::article_text(numbered(count));
        // The text and its closing 0xFF must be in the work buffer before paginate runs, since the
        // page table is made from what lies there.
        std::copy(text.begin(), text.end(), r.archive.work_buffer.begin() + archive::work_data_offset);
        r.archive.work_buffer[archive::work_data_offset + text.size()] = 0xFF;
        viewers::paginate(r);
        const std::vector<ArticlePage> pages = paginate_article(in_work_buffer(text));
        // last_page is an index from 0: 20 lines make two pages, so it is 1. A wrong count stops
        // the test here, before the loop uses page_table.
        ASSERT_EQ(pages.size(), r.text.last_page + 1u) << count << " lines";
        for (std::size_t k = 0; k < pages.size(); ++k) {
            // An empty page, such as the second one of 20 lines, has no first line to compare.
            if (pages[k].empty()) continue;
            const char* start = reinterpret_cast<const char*>(&r.archive.work_buffer[r.text.page_table[k]]);
            EXPECT_EQ(std::string(start, pages[k][0].size()), pages[k][0]) << count << " lines, page " << k;
        }
    }
}

TEST(ArticlePages, PlainTextIsTheStoredTextInUtf8WithNoControlByteLeft) {
    struct Case {
        const char* what;
        Bytes stored;
        std::string plain;
    };
    const std::vector<Case> cases = {
        {"letters of the code page, CR LF line ends", {'A', 0x93, 0x96, 0x8F, '\r', '\n', 'b', '\r', '\n', 26},
         "A\xc5\x91\xc5\xb1\xc3\x81\nb\n"},  // A ő ű Á
        {"a lone CR cannot overwrite its line", {'a', '\r', 'b', '\r', '\n'}, "a\\rb\n"},
        {"a lone LF cannot start a line", {'F', 'A', 'K', 'E', '\n', 'X', '\r', '\n'}, "FAKE\\nX\n"},
        {"a tab and ESC are escaped", {'a', 9, 'b', 27, '[', '2', 'J', '\r', '\n'}, "a\\tb\\x1b[2J\n"},
        {"a 0 too", {'a', 0, 'b', '\r', '\n'}, "a\\x00b\n"},
        {"a last line without its line end", {'x', '\r', '\n', 'y'}, "x\ny\n"},
        {"blank lines stay", {'x', '\r', '\n', '\r', '\n', 'y', '\r', '\n', 26}, "x\n\ny\n"},
        {"empty", {26}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(article_as_utf8(c.stored), c.plain) << c.what;
}

// Builds a menu entry as the tables hold it: the title padded with spaces and closed by a 0 at
// title_length. A title passed in must not be longer than title_length, or it would overwrite that
// 0.
data::MenuEntry row(std::uint8_t kind, const std::string& title) {
    data::MenuEntry entry;
    entry.kind = kind;
    entry.title.fill(' ');
    entry.title[data::title_length] = 0;
    std::copy(title.begin(), title.end(), entry.title.begin());
    return entry;
}

TEST(Search, FindsWordsInTitlesAndPagesWhateverTheirCase) {
    data::IssueTables tables{};
    for (auto& entry : tables.menu_table) entry = row(data::kind_inert, "");
    tables.menu_table[0] = row(data::kind_inert, " HEADING WITH PLASMA");
    // The literal is split because a B directly after \x8F would be read as another hex digit of
    // the escape.
    tables.menu_table[2] = row(data::kind_article, "Plazma \x8F"  "BRA");
    tables.menu_table[40] = row(data::kind_picture, "plazma");
    const std::vector<ArticlePage> text = {{"no", "egy plazma, k\x82t PLAZMA"}, {"Plazma"}};
    // The same pages are served for whatever entry is asked for, so the lack of page hits for
    // picture 40 shows that only its title is searched.
    const PagesOf pages = [&](std::size_t) -> const std::vector<ArticlePage>& { return text; };

    const auto key = search_key("PLAZMA");
    ASSERT_TRUE(key);
    const std::vector<SearchHit> hits = find_all(*key, tables, pages);
    // A hit is entry, page (none for the title), line and column, in reading order. Columns count
    // code page bytes: in "egy plazma, két PLAZMA" the é is one byte, so the second word is at 16,
    // not at 17 as in UTF-8.
    const std::vector<SearchHit> expected = {
        {2, std::nullopt, 0, 0}, {2, 0, 1, 4}, {2, 0, 1, 16}, {2, 1, 0, 0}, {40, std::nullopt, 0, 0}};
    EXPECT_EQ(hits, expected);

    // Accented capitals fold too: "ÁBRA" finds "ábra", and "KÉT" (É is 0x90) finds "két".
    EXPECT_EQ(find_all(*search_key("ábra"), tables, pages).size(), 1u);
    EXPECT_EQ(find_all(*search_key("KÉT"), tables, pages).size(), 1u);
    EXPECT_FALSE(search_key(""));
    EXPECT_FALSE(search_key("\xe2\x82\xac"));  // the euro sign: not in the code page
}

// Accents do not matter either way: a word typed without them finds the accented one, and the
// accented capitals the font lacks find their letters.
TEST(Search, IsBlindToAccents) {
    data::IssueTables tables{};
    for (auto& entry : tables.menu_table) entry = row(data::kind_inert, "");
    tables.menu_table[3] = row(data::kind_article, "F\x81lem\x81le");  // Fülemüle
    tables.menu_table[4] = row(data::kind_picture, "\x8Frv\xA1zt\x96r\x93 t\x81k\x94rf\xA3r\xA2");  // Árvíztűrő tükörfúró
    const std::vector<ArticlePage> none = {{}};
    const PagesOf pages = [&](std::size_t) -> const std::vector<ArticlePage>& { return none; };
    struct Case {
        const char* typed;
        std::size_t entry;
    };
    for (const Case c : {Case{"fulemule", 3}, Case{"F\xc3\x9cLEM\xc3\x9cLE", 3}, Case{"f\xc3\xbclem\xc3\xbcle", 3},
                         Case{"arvizturo", 4}, Case{"T\xc5\xb0R\xc5\x90", 4}, Case{"TUKORFURO", 4}, Case{"F\xc3\x9aR\xc3\x93", 4}}) {
        const auto key = search_key(c.typed);
        ASSERT_TRUE(key) << c.typed;
        const std::vector<SearchHit> hits = find_all(*key, tables, pages);
        ASSERT_EQ(hits.size(), 1u) << c.typed;
        EXPECT_EQ(hits[0].entry, c.entry) << c.typed;
    }
}

// The typed word goes from the terminal's wide characters to UTF-8, of every length.
TEST(Search, TypedCharactersBecomeUtf8) {
    std::string utf8;
    // The five characters take 1, 2, 2, 3 and 4 bytes.
    for (const char32_t c : {U'a', U'\u00e1', U'\u0151', U'\u20ac', U'\U0001F600'}) data::append_utf8_code_point(utf8, c);
    EXPECT_EQ(utf8, "a\xc3\xa1\xc5\x91\xe2\x82\xac\xf0\x9f\x98\x80");
    EXPECT_EQ(*search_key("\xc5\x91"), *search_key(data::to_utf8("\x93")));  // ő, 0x93 in the code page
}

TEST(Pictures, LetterboxedTo4By3OnSquareHalfBlockPixels) {
    struct Case {
        int columns, rows;
        CellBox box;
    };
    // A cell is one pixel wide and two high. 80x24 cells are 80x48 pixels, where 4:3 allows 64x48,
    // leaving (80 - 64) / 2 = 8 columns at the left. In 80x50 the width is the limit: 80x60 pixels
    // are 30 rows, with (50 - 30) / 2 = 10 above.
    for (const Case c : {Case{80, 24, {8, 0, 64, 24}}, Case{80, 30, {0, 0, 80, 30}}, Case{200, 24, {68, 0, 64, 24}},
                         Case{80, 50, {0, 10, 80, 30}}}) {
        const CellBox box = letterbox_4_3(c.columns, c.rows);
        EXPECT_EQ(std::tie(box.column, box.row, box.columns, box.rows),
                  std::tie(c.box.column, c.box.row, c.box.columns, c.box.rows))
            << c.columns << "x" << c.rows;
    }
}

TEST(Pictures, CellsAverageTheAreaTheyCover) {
    // 4x4: left half red, right half blue, the bottom row green.
    RgbPicture picture{4, 4, {}};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            picture.pixels.push_back(y == 3 ? Rgb{0, 200, 0} : x < 2 ? Rgb{200, 0, 0} : Rgb{0, 0, 200});
        }
    }
    const auto cells = half_block_cells(picture, 2, 1);  // 2x2 output pixels of 2x2 source pixels each
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].upper, (Rgb{200, 0, 0}));
    // This half covers source rows 2 and 3 of the left columns: two red and two green pixels, so
    // 400 / 4 = 100 in both channels.
    EXPECT_EQ(cells[0].lower, (Rgb{100, 100, 0}));
    EXPECT_EQ(cells[1].upper, (Rgb{0, 0, 200}));
    EXPECT_EQ(cells[1].lower, (Rgb{0, 100, 100}));
    // Scaling up repeats the pixel.
    EXPECT_EQ(half_block_cells(picture, 8, 4)[0].upper, (Rgb{200, 0, 0}));
}

// Makes a one-plane, 8-bit, run-length coded PCX with every pixel set to index. Only the low bytes
// of the sizes are written, so the width may be at most 255.
Bytes small_pcx(int width, int height, std::uint8_t index) {
    Bytes pcx(128, 0);
    pcx[0] = 0x0A;
    pcx[1] = 5;
    pcx[2] = 1;
    pcx[3] = 8;
    pcx[8] = static_cast<std::uint8_t>(width - 1);
    pcx[10] = static_cast<std::uint8_t>(height - 1);
    pcx[65] = 1;
    pcx[66] = static_cast<std::uint8_t>(width);
    for (int i = 0; i < width * height; ++i) {
        pcx.push_back(0xC1);  // a run of one: the value itself has its two top bits set
        pcx.push_back(index);
    }
    // The 12 announces the 256-colour palette, which must be the last 768 bytes of the file.
    pcx.push_back(12);
    for (int i = 0; i < 256; ++i) {
        pcx.push_back(static_cast<std::uint8_t>(i));
        pcx.push_back(static_cast<std::uint8_t>(255 - i));
        pcx.push_back(7);
    }
    return pcx;
}

TEST(Pictures, PcxDecodesThroughItsPaletteAndRefusesWhatIsNoPcx) {
    const RgbPicture picture = decode_pcx(small_pcx(3, 2, 0xE0), "fixture");
    EXPECT_EQ(picture.width, 3);
    EXPECT_EQ(picture.height, 2);
    ASSERT_EQ(picture.pixels.size(), 6u);
    // Palette entry i is (i, 255 - i, 7), so 0xE0 = 224 gives 255 - 224 = 31 = 0x1F.
    EXPECT_EQ(picture.pixels[5], (Rgb{0xE0, 0x1F, 7}));

    Bytes no_palette = small_pcx(3, 2, 1);
    // The marker is 1 + 3 * 256 = 769 bytes from the end; the other bad input, 100 bytes, is
    // shorter than the 128-byte header.
    no_palette[no_palette.size() - 769] = 0;
    for (const Bytes& bad : {Bytes(100, 0x0A), no_palette}) {
        EXPECT_THROW(decode_pcx(bad, "fixture"), FatalError);
    }
}

// The numbers a terminal gets for a colour: direct colour never falls on the eight ANSI colours that
// the "-direct" terminfo entries send for 0 to 7; the palette takes the cube's nearest level.
TEST(Pictures, TerminalColourNumbers) {
    struct Case {
        Rgb colour;
        int direct, palette;
    };
    // Packed values 0 to 7 get a green of 1, so (0,0,4) is sent as 0x000104, while 8 goes out
    // unchanged. The cube number is 16 + 36r + 6g + b over the levels 0, 95, 135, 175, 215, 255:
    // 47 falls to level 0 and 48 to 1, and 115, midway between 95 and 135, takes the higher one.
    for (const Case& c : {Case{{0, 0, 0}, 0x000100, 16}, Case{{0, 0, 4}, 0x000104, 16}, Case{{0, 0, 7}, 0x000107, 16},
                          Case{{0, 0, 8}, 0x000008, 16}, Case{{0, 1, 0}, 0x000100, 16},
                          Case{{0xE0, 0x1F, 7}, 0xE01F07, 16 + 36 * 4}, Case{{47, 48, 114}, 0x2F3072, 16 + 6 + 1},
                          Case{{115, 154, 155}, 0x739A9B, 16 + 36 * 2 + 6 * 2 + 3},
                          Case{{255, 255, 255}, 0xFFFFFF, 231}}) {
        EXPECT_EQ(direct_colour_number(c.colour), c.direct) << int(c.colour.red) << "," << int(c.colour.green) << "," << int(c.colour.blue);
        EXPECT_EQ(palette_256_number(c.colour), c.palette) << int(c.colour.red) << "," << int(c.colour.green) << "," << int(c.colour.blue);
    }
}

}  // namespace
}  // namespace vx::character_reader
