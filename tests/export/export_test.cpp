// vxtool export against the readers themselves: every exported article holds the words of
// REVERORA.EXE --plain --article N in their order, every exported PNG is vxplay's shot of that
// picture, a damaged blob is named and left out while the rest is written, and the book's container
// begins as EPUB readers expect. Run on a foreign issue made here and on the demo issue.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>

#include <unistd.h>

#include "data/code_page.h"
#include "support/fixture_content.h"
#include "support/issue_fixture.h"
#include "support/vxplay_run.h"
#include "vxtool/source_fixture.h"

namespace vx::test {
namespace {

std::string text_of(const std::filesystem::path& path) {
    const Bytes bytes = read_file(path);
    return {bytes.begin(), bytes.end()};
}

std::vector<std::string> words_of(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The words of an exported article: its text's markup, less the page marks, tags dropped and
// references decoded.
std::vector<std::string> exported_words(const std::filesystem::path& page) {
    const std::string html = text_of(page);
    const std::size_t start = html.find("<div class=\"text\">");
    const std::size_t end = html.find("</div>\n<p class=\"about\"");
    if (start == std::string::npos || end == std::string::npos) return {"<no article text in " + page.string() + ">"};
    std::string text = html.substr(start, end - start);
    text = std::regex_replace(text, std::regex("<span class=\"page\"[^>]*>[^<]*</span>"), " ");
    text = std::regex_replace(text, std::regex("<[^>]*>"), "");
    for (const auto& [reference, character] : std::vector<std::pair<std::string, std::string>>{
             {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}}) {
        text = std::regex_replace(text, std::regex(reference), character);
    }
    return words_of(text);
}

// REVERORA.EXE's plain text writes a control byte as an escape (\t, \r, \n, \xNN); the export shows
// the glyph the reader draws for that byte. Both stand for the same byte: the escapes become glyphs.
std::string escapes_as_glyphs(const std::string& plain) {
    std::string out;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        std::optional<std::uint8_t> byte;
        if (plain[i] == '\\' && i + 1 < plain.size()) {
            const char kind = plain[i + 1];
            if (kind == 't') byte = 9;
            else if (kind == 'r') byte = 13;
            else if (kind == 'n') byte = 10;
            else if (kind == 'x' && i + 3 < plain.size()) byte = static_cast<std::uint8_t>(std::stoi(plain.substr(i + 2, 2), nullptr, 16));
            i += kind == 'x' ? 3 : 1;
        }
        if (byte) data::append_utf8(out, *byte);
        else out += plain[i];
    }
    return out;
}

struct ListedEntry {
    std::size_t number;
    std::string kind;
    std::string title;
};

// REVERORA.EXE --plain --list: "NNN kind: title" for every entry that opens something.
std::vector<ListedEntry> listed_entries(const std::filesystem::path& issue) {
    const ToolRun list = run_program(VX_REVERORA_PATH, {"--plain", "--list", issue.string()});
    EXPECT_EQ(list.exit_code, 0) << list.standard_error;
    std::vector<ListedEntry> entries;
    const std::regex line("^([0-9]{3}) (article|picture|program): (.*)$");
    std::istringstream in(list.standard_output);
    for (std::string text; std::getline(in, text);) {
        std::smatch match;
        if (std::regex_match(text, match, line)) entries.push_back({std::stoul(match[1]), match[2], match[3]});
    }
    return entries;
}

struct Box {
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; empty when right < left
};

Box differing_box(const platform::PngPicture& a, const platform::PngPicture& b) {
    Box box{a.width, a.height, -1, -1};
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) + static_cast<std::size_t>(x);
            if (a.pixels[i] == b.pixels[i]) continue;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
        }
    }
    return box.right < 0 ? Box{} : box;
}

std::string three_digits(std::size_t n) {
    std::string digits = std::to_string(n);
    return std::string(3 - digits.size(), '0') + digits;
}

// The foreign issue: two languages, a table, a list, a tab, a page break inside a paragraph, an
// article that ends with an empty page, pictures in each of the viewer's three modes, an attachment.
IssueFixture& foreign_issue() {
    static IssueFixture issue = [] {
        IssueFixture made("export-foreign-" + std::to_string(::getpid()));
        made.set_row(0, 0, data::kind_inert, " CIKKEK");
        made.set_row(0, 1, data::kind_inert, std::string(31, '='));
        std::vector<std::string> hungarian = {"Bek\x94sz\x94nt\x93", "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD", "",
                                              "Ez a sz\xA0m nem olyan, mint a t\x94" "bbi: az olvas\xA2 maga is",
                                              "program, \x82s a k\x82pek is benne vannak.", "",
                                              "  n\x82v       m\x82ret   sz\xA1n", "  Napkelte   640      256",
                                              "  Cs\xA1kok     320      16", "",
                                              "- az els\x93 t\x82tel, amely hossz\xA3 \x82s",
                                              "  a k\x94vetkez\x93 sorban folytat\xA2" "dik", "- a m\xA0" "sodik t\x82tel", ""};
        for (int i = 0; i < 10; ++i) hungarian.push_back("Egy hossz\xA3 bekezd\x82s " + std::to_string(i) + ". sora, hogy");
        hungarian.push_back("");
        hungarian.push_back("\xDA\xC4\xC4\xBF  rajz\ttabul\xA0torral");
        hungarian.push_back("\xC0\xC4\xC4\xD9");
        made.set_row(0, 2, data::kind_article, "Bek\x94sz\x94nt\x93", article_text(hungarian));
        std::vector<std::string> english = {"A word in English", "", "This is the issue of the month, and the reader"};
        for (int i = 0; i < 17; ++i) english.push_back("is here with the text of line " + std::to_string(i) + " of it.");
        made.set_row(0, 3, data::kind_article, "English notes", article_text(english));
        made.set_row(0, 4, data::kind_picture, "Cs\xA1kok", make_test_picture());
        made.set_row(0, 5, data::kind_picture, "Small mode",
                     make_pcx(320, 200, [](int x, int y) { return static_cast<std::uint8_t>((x ^ y) & 0xFF); },
                              [](int i) { return static_cast<std::uint32_t>(i * 0x010203) & 0xFFFFFF; }, 200));
        made.set_row(0, 6, data::kind_picture, "Short screen",
                     make_pcx(640, 400, [](int x, int y) { return static_cast<std::uint8_t>((x / 4 + y) & 0xFF); },
                              [](int i) { return static_cast<std::uint32_t>(0xFF0000 - i * 0x010001) & 0xFFFFFF; }, 350));
        made.set_row(0, 18, data::kind_inert, " PROGRAM");
        made.set_row(0, 19, data::kind_inert, std::string(31, '='));
        made.set_row(0, 20, data::kind_attachment, "QUIZ.RUN    A quiz to run", bytes_of("#!/bin/sh\necho quiz\n"));
        made.set_credits_line(1, "  Programmed by: the tests");
        made.set_music_menu_line(2, "  \xFE Zene KI");
        made.write();
        return made;
    }();
    return issue;
}

// The export of `issue` into a folder named `name`: the site and the book, the Ogg Vorbis renderings
// only when `vorbis` (they take most of the time, and only the music's test looks at them).
std::filesystem::path exported(const std::filesystem::path& issue, const std::string& name, bool vorbis = false) {
    const std::filesystem::path out = std::filesystem::path(VX_TEST_TMP) / "export" / name;
    std::filesystem::remove_all(out);
    std::vector<std::string> arguments{"export", issue.string(), "--html", (out / "site").string(), "--epub", (out / "book.epub").string()};
    if (!vorbis) arguments.emplace_back("--no-vorbis");
    const ToolRun run = run_vxtool(arguments);
    EXPECT_EQ(run.exit_code, 0) << run.standard_error;
    return out;
}

struct IssueCase {
    const char* name;
    std::filesystem::path (*issue)();
};

const IssueCase issue_cases[] = {
    {"foreign", [] { return foreign_issue().issue_file(); }},
    {"demo", [] { return std::filesystem::path(VX_DEMO_ISSUE_FOLDER) / "RO#44.EXE"; }},
};

class ExportOf : public testing::TestWithParam<IssueCase> {};

TEST_P(ExportOf, EveryArticleHoldsThePlainReadersWordsInTheirOrder) {
    const std::filesystem::path issue = GetParam().issue();
    const std::filesystem::path out = exported(issue, std::string(GetParam().name) + "-words");
    std::size_t articles = 0;
    for (const ListedEntry& entry : listed_entries(issue)) {
        if (entry.kind != "article") continue;
        ++articles;
        const ToolRun plain = run_program(VX_REVERORA_PATH, {"--plain", "--article", std::to_string(entry.number), issue.string()});
        ASSERT_EQ(plain.exit_code, 0) << plain.standard_error;
        const auto page = out / "site" / "articles" / (three_digits(entry.number) + ".html");
        EXPECT_EQ(exported_words(page), words_of(escapes_as_glyphs(plain.standard_output))) << entry.title << " (" << page << ")";
    }
    EXPECT_GT(articles, 1u);
    std::size_t pages = 0;
    for (const auto& file : std::filesystem::directory_iterator(out / "site" / "articles")) pages += file.path().extension() == ".html";
    EXPECT_EQ(pages, articles);
}

// The reader's shots: the title picture, then every picture row of every menu page, clicked as a user
// clicks it.
TEST_P(ExportOf, EveryPictureIsTheReadersShotOfIt) {
    const std::filesystem::path issue = GetParam().issue();
    const std::filesystem::path out = exported(issue, std::string(GetParam().name) + "-pictures");
    const std::filesystem::path folder = out / "reader";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(issue, folder / "RO#44.EXE");

    std::string script = "key n\nkey 0\nshot title.png\nclick 320 240\n";
    std::vector<std::string> pictures{"title"};
    std::size_t page = 0;
    for (const ListedEntry& entry : listed_entries(issue)) {
        if (entry.kind != "picture") continue;
        for (; page < entry.number / 36; ++page) script += "click 100 450\n";  // the next menu page
        const std::size_t row = entry.number % 36;
        script += "click " + std::string(row < 18 ? "100" : "400") + " " + std::to_string((7 + row % 18) * 16 + 8) + "\n";
        pictures.push_back(three_digits(entry.number));
        script += "shot " + pictures.back() + ".png\nclick 320 240\n";
    }
    script += "click 376 450\n";
    const VxplayResult run = run_vxplay(folder, script);
    ASSERT_EQ(run.exit_code, 0) << run.standard_error;
    EXPECT_GT(pictures.size(), 3u);
    for (const std::string& picture : pictures) {
        const platform::PngPicture shot = read_shot(folder, picture + ".png");
        const platform::PngPicture png = platform::read_png_rgb(out / "site" / "pictures" / (picture + ".png"));
        ASSERT_EQ(png.width, shot.width) << picture;
        ASSERT_EQ(png.height, shot.height) << picture;
        if (picture != "title") {
            EXPECT_TRUE(png.pixels == shot.pixels) << picture << ": the exported PNG differs from the reader's shot";
            continue;
        }
        // The title picture is shot with the pointer on it: it may differ under the 16x16 sprite only.
        const Box differing = differing_box(png, shot);
        EXPECT_LE(differing.right - differing.left, 15) << "title: the exported PNG differs from the reader's shot";
        EXPECT_LE(differing.bottom - differing.top, 15) << "title: the exported PNG differs from the reader's shot";
    }
}

INSTANTIATE_TEST_SUITE_P(Issues, ExportOf, testing::ValuesIn(issue_cases),
                         [](const testing::TestParamInfo<IssueCase>& param) { return std::string(param.param.name); });

TEST(Export, TablesKeepTheirLinesProseAndListsReflowAndEachArticleHasItsLanguage) {
    const std::filesystem::path out = exported(foreign_issue().issue_file(), "foreign-blocks");
    const std::string hungarian = text_of(out / "site" / "articles" / "002.html");
    EXPECT_NE(hungarian.find("<html lang=\"hu\">"), std::string::npos);
    // The text's own heading of the title's words is the page's one first-level heading.
    EXPECT_NE(hungarian.find("<h1><span class=\"page\" id=\"page-1\""), std::string::npos) << "the title over its rule";
    EXPECT_EQ(hungarian.find("<h1", hungarian.find("<h1") + 1), std::string::npos);
    EXPECT_NE(hungarian.find("<p>Ez a szám nem olyan, mint a többi: az olvasó maga is\nprogram, és a képek is benne vannak.</p>"),
              std::string::npos);
    EXPECT_NE(hungarian.find("<pre class=\"lines\" tabindex=\"0\">  név       méret   szín\n  Napkelte   640      256\n"),
              std::string::npos);
    EXPECT_NE(hungarian.find("<li><span class=\"bullet\" aria-hidden=\"true\">-</span> az első tétel, amely hosszú és\n"
                             "a következő sorban folytatódik</li>"),
              std::string::npos);
    EXPECT_NE(hungarian.find("<pre class=\"lines\" tabindex=\"0\">┌──┐  rajz○tabulátorral\n└──┘\n</pre>"), std::string::npos);
    // 27 lines: the second page begins inside the paragraph, at its 20th line.
    EXPECT_NE(hungarian.find("aria-label=\"page 2/2\">page 2/2</span>Egy hosszú bekezdés 6. sora"), std::string::npos);

    const std::string english = text_of(out / "site" / "articles" / "003.html");
    EXPECT_NE(english.find("<html lang=\"en\">"), std::string::npos);
    // 20 lines: the reader's second page is empty, and its mark closes the text.
    EXPECT_NE(english.find("aria-label=\"page 2/2\">page 2/2</span></div>"), std::string::npos);
    EXPECT_NE(english.find("<h1>English notes</h1>"), std::string::npos) << "a text without the title's heading gets one";
    EXPECT_NE(english.find("rel=\"prev\""), std::string::npos);

    const std::string index = text_of(out / "site" / "index.html");
    EXPECT_NE(index.find("<h3>CIKKEK</h3>\n<ul>\n<li><a href=\"articles/002.html\">Beköszöntő</a></li>\n"
                         "<li><a href=\"articles/003.html\" lang=\"en\">English notes</a></li>"),
              std::string::npos);
    EXPECT_NE(index.find("<a href=\"files/QUIZ.RUN\" download=\"QUIZ.RUN\">QUIZ.RUN    A quiz to run</a>"), std::string::npos);
    EXPECT_EQ(read_file(out / "site" / "files" / "QUIZ.RUN"), bytes_of("#!/bin/sh\necho quiz\n"));
    EXPECT_NE(index.find("Programmed by: the tests"), std::string::npos);
    EXPECT_NE(index.find("■ Zene KI"), std::string::npos);
}

TEST(Export, ModulesAreTheMODFilesAndOggVorbis) {
    const std::filesystem::path out = exported(foreign_issue().issue_file(), "foreign-music", true);
    EXPECT_EQ(read_file(out / "site" / "music" / "module-2.mod"), make_module(2));
    for (const char* id : {"intro", "module-1", "module-2"}) {
        const Bytes ogg = read_file(out / "site" / "music" / (std::string(id) + ".ogg"));
        ASSERT_GT(ogg.size(), 100u) << id;
        EXPECT_EQ(std::string(ogg.begin(), ogg.begin() + 4), "OggS") << id;
        EXPECT_NE(std::string(ogg.begin(), ogg.begin() + 64).find("vorbis"), std::string::npos) << id;
    }
    EXPECT_NE(text_of(out / "site" / "index.html").find("<audio controls=\"controls\" preload=\"none\" src=\"music/module-1.ogg\">"),
              std::string::npos);
}

TEST(Export, TheBookBeginsWithItsMimetypeStoredUncompressed) {
    const Bytes book = read_file(exported(foreign_issue().issue_file(), "foreign-book") / "book.epub");
    ASSERT_GT(book.size(), 58u);
    EXPECT_EQ(std::string(book.begin(), book.begin() + 4), "PK\x03\x04");
    EXPECT_EQ(book[8] | book[9] << 8, 0) << "stored";
    EXPECT_EQ(book[28] | book[29] << 8, 0) << "no extra field";
    EXPECT_EQ(std::string(book.begin() + 30, book.begin() + 58), "mimetypeapplication/epub+zip");
}

TEST(Export, ADamagedBlobIsNamedAndLeftOutAndTheRestIsExported) {
    IssueFixture issue("export-damaged-" + std::to_string(::getpid()));
    issue.set_row(0, 0, data::kind_article, "Damaged", article_text({"Lost"}));
    issue.set_row(0, 1, data::kind_article, "Kept", article_text({"Still here"}));
    issue.set_row(0, 2, data::kind_picture, "Sunrise", make_test_picture());
    const data::IssueTables tables = issue.write();
    const std::uint64_t archive_start = std::filesystem::file_size(issue.issue_file()) -
                                        static_cast<std::uint64_t>(-static_cast<std::int64_t>(tables.blob_table[data::blob_archive_length]));
    {
        std::fstream file(issue.issue_file(), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(static_cast<std::streamoff>(archive_start + tables.menu_table[0].offset));
        file.put(7);  // no literal mode: the stream does not decode
    }
    const std::filesystem::path out = std::filesystem::path(VX_TEST_TMP) / "export" / "damaged";
    std::filesystem::remove_all(out);
    const ToolRun run = run_vxtool({"export", issue.issue_file().string(), "--html", (out / "site").string(), "--epub",
                                    (out / "book.epub").string()});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.standard_error.find("the article 'Damaged' on page 1, row 1 is damaged and was left out (blob at archive offset " +
                                      std::to_string(tables.menu_table[0].offset) + " does not decode"),
              std::string::npos)
        << run.standard_error;
    EXPECT_FALSE(std::filesystem::exists(out / "site" / "articles" / "000.html"));
    EXPECT_EQ(exported_words(out / "site" / "articles" / "001.html"), (std::vector<std::string>{"Still", "here"}));
    EXPECT_TRUE(std::filesystem::exists(out / "site" / "pictures" / "002.png"));
    EXPECT_TRUE(std::filesystem::exists(out / "book.epub"));
    const std::string index = text_of(out / "site" / "index.html");
    EXPECT_NE(index.find("<li>Damaged</li>"), std::string::npos) << "the row stays, without a link";
}

TEST(Export, AnAttachmentTheReadersRefuseIsNamedAndNotOffered) {
    IssueFixture issue("export-refused-" + std::to_string(::getpid()));
    issue.set_row(0, 0, data::kind_article, "Kept", article_text({"Still here"}));
    issue.set_row(0, 1, data::kind_attachment, "RO#44.EXE   writes over issue", bytes_of("MZ"));
    issue.write();
    const std::filesystem::path out = std::filesystem::path(VX_TEST_TMP) / "export" / "refused";
    std::filesystem::remove_all(out);
    const ToolRun run = run_vxtool({"export", issue.issue_file().string(), "--html", out.string()});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.standard_error.find("RO#44.EXE"), std::string::npos) << run.standard_error;
    EXPECT_FALSE(std::filesystem::exists(out / "files"));
    EXPECT_NE(text_of(out / "index.html").find("<li>RO#44.EXE   writes over issue</li>"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(out / "articles" / "000.html"));
}

// A source folder is packed in memory and exported as its packed issue file is.
TEST(Export, ASourceFolderExportsAsItsPackedIssue) {
    SourceFixture source("export-source");
    source.write();
    ASSERT_EQ(source.pack().exit_code, 0);
    const std::filesystem::path out = source.root() / "exported";
    const ToolRun from_folder = run_vxtool({"export", source.source().string(), "--search", source.search().string(),
                                            "--reader", reader_program().string(), "--html", (out / "folder").string(),
                                            "--no-vorbis"});
    ASSERT_EQ(from_folder.exit_code, 0) << from_folder.standard_error;
    const ToolRun from_file = run_vxtool({"export", source.output().string(), "--html", (out / "file").string(), "--no-vorbis"});
    ASSERT_EQ(from_file.exit_code, 0) << from_file.standard_error;
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(out / "file")) {
        if (!entry.is_regular_file()) continue;
        ++files;
        const auto relative = std::filesystem::relative(entry.path(), out / "file");
        EXPECT_EQ(read_file(out / "folder" / relative), read_file(entry.path())) << relative;
    }
    EXPECT_GT(files, 8u);
}

TEST(Export, WrongArgumentsAreUsageErrors) {
    EXPECT_EQ(run_vxtool({"export", foreign_issue().issue_file().string()}).exit_code, 2);
    EXPECT_EQ(run_vxtool({"export", "--html"}).exit_code, 2);
    const ToolRun missing = run_vxtool({"export", "/nonexistent/RO#44.EXE", "--html", "/nonexistent/out"});
    EXPECT_EQ(missing.exit_code, 1);
    EXPECT_NE(missing.standard_error.find("/nonexistent/RO#44.EXE"), std::string::npos);
}

}  // namespace
}  // namespace vx::test
