// The issue's rules through both readers on the same foreign issues: the window reader through
// vxplay, the terminal reader (REVERORA.EXE) in a real terminal or through its model. Each case says
// what the rule asks; both readers must do it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "character_reader/picture.h"
#include "data/issue_tables.h"
#include "support/issue_fixture.h"
#include "support/script_steps.h"
#include "support/vxplay_run.h"

namespace vx::test {
namespace {

namespace fs = std::filesystem;

Bytes read_all(const fs::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return {};
    Bytes bytes;
    std::array<std::uint8_t, 65536> buffer{};
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), file)) > 0;) {
        bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n));
    }
    std::fclose(file);
    return bytes;
}

std::string text_of(const fs::path& path) {
    const Bytes bytes = read_all(path);
    return {bytes.begin(), bytes.end()};
}

struct TerminalResult {
    int exit_code = -1;
    std::string standard_error;
    std::string screen;
};

// REVERORA.EXE in `folder`, driven by press_in_terminal.sh; nothing when no tmux is there.
std::optional<TerminalResult> run_terminal_reader(const fs::path& folder, const std::vector<std::string>& steps) {
    fs::copy_file(VX_REVERORA_PATH, folder / "REVERORA.EXE", fs::copy_options::overwrite_existing);
    std::string command = std::string("bash '") + VX_PRESS_IN_TERMINAL + "' '" + folder.string() + "'";
    for (const std::string& step : steps) command += " '" + step + "'";
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return std::nullopt;
    std::string out;
    std::array<char, 256> chunk{};
    while (std::fgets(chunk.data(), chunk.size(), pipe.get()) != nullptr) out += chunk.data();
    const int status = pclose(pipe.release());
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) return std::nullopt;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the terminal run failed: " << command;
    TerminalResult result;
    result.exit_code = out.empty() ? -1 : std::stoi(out);
    result.standard_error = text_of(folder / "stderr.txt");
    result.screen = text_of(folder / "screen.txt");
    return result;
}

Bytes sh_program(const std::string& body) {
    const std::string text = "#!/bin/sh\n" + body;
    return Bytes(text.begin(), text.end());
}

// The attachment of page 1 is row 3; rows 0 to 2 are blank, so it is the terminal reader's first
// highlighted row as well.
struct AttachmentCase {
    const char* name;
    std::string title;
    // A refusal: a part of the message both readers end with (exit code 3), nothing written or run.
    std::optional<std::string> refusal;
    // A file the user had in the folder before, which must stay as it was.
    std::optional<std::string> users_file;
};

void PrintTo(const AttachmentCase& c, std::ostream* out) { *out << c.name; }

class BothReaders : public testing::TestWithParam<AttachmentCase> {};

TEST_P(BothReaders, RefuseOrRunTheAttachmentAlike) {
    const AttachmentCase& c = GetParam();
    // The program writes its first argument into a file of its own.
    const Bytes program = sh_program("printf '%s\\n' \"$1\" > argument.txt\n");
    for (const char* reader : {"window", "terminal"}) {
        SCOPED_TRACE(reader);
        IssueFixture issue(std::string("both-readers/") + c.name + "-" + reader);
        issue.set_row(0, 3, data::kind_attachment, c.title, program);
        issue.write();
        const Bytes issue_before = read_all(issue.issue_file());
        const Bytes users_bytes = {'m', 'i', 'n', 'e', '\n'};
        if (c.users_file) {
            std::FILE* file = std::fopen((issue.folder() / *c.users_file).c_str(), "wb");
            std::fwrite(users_bytes.data(), 1, users_bytes.size(), file);
            std::fclose(file);
        }

        int exit_code = -1;
        std::string standard_error;
        if (std::string(reader) == "window") {
            const VxplayResult run = run_vxplay(issue.folder(), steps::open_menu + steps::click_row(3) + steps::dos);
            exit_code = run.exit_code;
            standard_error = run.standard_error;
        } else {
            const std::vector<std::string> keys =
                c.refusal ? std::vector<std::string>{"Enter"} : std::vector<std::string>{"Enter", "wait:has ended", "q"};
            const std::optional<TerminalResult> run = run_terminal_reader(issue.folder(), keys);
            if (!run) {
                GTEST_SKIP() << "tmux is not installed";
            }
            exit_code = run->exit_code;
            standard_error = run->standard_error;
        }

        EXPECT_EQ(read_all(issue.issue_file()), issue_before) << "the issue file changed";
        if (c.users_file) {
            EXPECT_EQ(read_all(issue.folder() / *c.users_file), users_bytes) << "the user's file changed";
        }
        if (c.refusal) {
            EXPECT_EQ(exit_code, 3) << standard_error;
            EXPECT_NE(standard_error.find("the attachment '"), std::string::npos) << standard_error;
            EXPECT_NE(standard_error.find(*c.refusal), std::string::npos) << standard_error;
            EXPECT_FALSE(fs::exists(issue.folder() / "argument.txt")) << "the attachment ran";
        } else {
            EXPECT_EQ(exit_code, 0) << standard_error;
            const std::string word = c.title.substr(0, c.title.find(' '));
            EXPECT_TRUE(fs::exists(issue.folder() / word)) << word << " was not written";
            if (word != c.title) {
                EXPECT_FALSE(fs::exists(issue.folder() / c.title)) << "the whole title was written";
            }
            const std::string argument = c.title.find(' ') == std::string::npos ? "" : c.title.substr(c.title.find(' ') + 1);
            EXPECT_EQ(text_of(issue.folder() / "argument.txt"), argument + "\n");
        }
    }
}

const std::string own = "is the name of a file the reader writes itself";
const std::string not_short = "is not an 8.3 file name";

INSTANTIATE_TEST_SUITE_P(
    Names, BothReaders,
    testing::Values(AttachmentCase{"the-issue-file", "RO#44.EXE", own, std::nullopt},
                    AttachmentCase{"the-terminal-reader", "REVERORA.EXE", own, std::nullopt},
                    AttachmentCase{"a-saved-entry", "VX44TEXT.002", own, "VX44TEXT.002"},
                    AttachmentCase{"a-module", "KALVORIN.MOD", own, std::nullopt},
                    AttachmentCase{"a-hidden-name", ".QUIZ", not_short, std::nullopt},
                    AttachmentCase{"an-escape-sequence", "A\x1b[2J.RUN", not_short, std::nullopt},
                    AttachmentCase{"a-path", "../QUIZ.RUN", not_short, std::nullopt},
                    AttachmentCase{"a-title-with-an-argument", "QUIZ.RUN ARG", std::nullopt, std::nullopt},
                    AttachmentCase{"a-plain-name", "QUIZ.RUN", std::nullopt, std::nullopt}),
    [](const testing::TestParamInfo<AttachmentCase>& case_info) {
        std::string name = case_info.param.name;
        for (char& ch : name) if (ch == '-') ch = '_';
        return name;
    });

// A picture whose run codes hold a run of 0: the window's shot and the terminal reader's picture
// model give the same colour to every pixel.
TEST(BothReadersPictures, ARunOfZeroIsOnePixelInBoth) {
    IssueFixture issue("both-readers/run-of-zero");
    // 640x480, one plane, each line: a run of 0 of colour 5, then colour 7 alone, then a run of 638
    // pixels of colour 9 (63 x 10 + 8).
    Bytes pcx(128, 0);
    pcx[0] = 0x0A;
    pcx[1] = 5;
    pcx[2] = 1;
    pcx[3] = 8;
    pcx[8] = 0x7F;
    pcx[9] = 0x02;  // x max 639
    pcx[10] = 0xDF;
    pcx[11] = 0x01;  // y max 479
    pcx[65] = 1;
    pcx[66] = 0x80;
    pcx[67] = 0x02;  // 640 bytes a line
    for (int y = 0; y < 480; ++y) {
        for (const std::uint8_t b : {0xC0, 5, 7}) pcx.push_back(b);
        for (int k = 0; k < 10; ++k) {
            pcx.push_back(0xFF);
            pcx.push_back(9);
        }
        pcx.push_back(0xC8);
        pcx.push_back(9);
    }
    pcx.push_back(12);
    for (int i = 0; i < 256; ++i) {
        pcx.push_back(static_cast<std::uint8_t>(i * 4 % 256));
        pcx.push_back(static_cast<std::uint8_t>(255 - i));
        pcx.push_back(static_cast<std::uint8_t>(i));
    }
    issue.set_row(0, 1, data::kind_picture, "Zero run", pcx);
    issue.write();

    const VxplayResult run = run_vxplay(issue.folder(), steps::open_menu + steps::click_row(1) + "shot zero.png\nclick 320 240\n" + steps::dos);
    ASSERT_EQ(run.exit_code, 0) << run.standard_error;
    const platform::PngPicture shot = read_shot(issue.folder(), "zero.png");
    const character_reader::RgbPicture model = character_reader::decode_pcx(pcx, "zero run");
    ASSERT_EQ(shot.width, model.width);
    ASSERT_EQ(shot.height, model.height);
    // The window shows the DAC's 6-bit colours: compare the top six bits of each channel.
    for (int x : {0, 1, 2, 639}) {
        const std::uint32_t shown = shot.pixels[static_cast<std::size_t>(x)];
        const character_reader::Rgb& c = model.pixels[static_cast<std::size_t>(x)];
        EXPECT_EQ((shown >> 18) & 0x3F, c.red >> 2u) << "pixel " << x;
        EXPECT_EQ((shown >> 10) & 0x3F, c.green >> 2u) << "pixel " << x;
        EXPECT_EQ((shown >> 2) & 0x3F, c.blue >> 2u) << "pixel " << x;
    }
    // Pixel 0 is colour 5 and pixel 1 colour 7 in both.
    EXPECT_EQ(model.pixels[0].green, 255 - 5);
    EXPECT_EQ(model.pixels[1].green, 255 - 7);
}

std::string output_of(const std::string& command) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 4096> chunk{};
    for (std::size_t n; pipe && (n = std::fread(chunk.data(), 1, chunk.size(), pipe.get())) > 0;) out.append(chunk.data(), n);
    return out;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) lines.push_back(text.substr(start, end - start));
    return lines;
}

// Issue text in the terminal reader: a title with LF, CR and ESC among its bytes forges no line of the
// plain list and is drawn as its glyphs on the full screen, where an article's blank lines stay.
TEST(TerminalReaderText, ControlBytesAreGlyphsOrEscapesAndBlankLinesStay) {
    IssueFixture issue("both-readers/terminal-text");
    const std::string title = "\nFAKE\rX\x1b[2J";
    issue.set_row(0, 0, data::kind_article, title, article_text({"first", "", "third", "tab\there"}));
    issue.write();
    fs::copy_file(VX_REVERORA_PATH, issue.folder() / "REVERORA.EXE", fs::copy_options::overwrite_existing);
    const std::string in_folder = "cd '" + issue.folder().string() + "' && ./REVERORA.EXE ";

    const std::string list = output_of(in_folder + "--plain --list");
    EXPECT_EQ(list.find_first_of("\r\x1b"), std::string::npos) << list;
    const std::vector<std::string> listed = lines_of(list);
    EXPECT_NE(std::find(listed.begin(), listed.end(), "000 article: \\nFAKE\\rX\\x1b[2J"), listed.end()) << list;
    for (const std::string& line : listed) EXPECT_NE(line, "FAKE") << list;

    const std::string article = output_of(in_folder + "--plain --article 0");
    EXPECT_EQ(article, "first\n\nthird\ntab\\there\n");

    const std::optional<TerminalResult> run =
        run_terminal_reader(issue.folder(), {"Enter", "wait:third", "shot:article.txt", "q", "q"});
    if (!run) {
        GTEST_SKIP() << "tmux is not installed";
    }
    EXPECT_EQ(run->exit_code, 0) << run->standard_error;
    const std::string page = text_of(issue.folder() / "article.txt");
    const std::vector<std::string> rows = lines_of(page);
    const auto row_with = [&](const std::string& text) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].find(text) != std::string::npos) return static_cast<int>(i);
        }
        return -1;
    };
    // The title's glyphs on the first row: ◙FAKE♪X←[2J.
    EXPECT_EQ(row_with("\xe2\x97\x99" "FAKE\xe2\x99\xaaX\xe2\x86\x90[2J"), 0) << page;
    EXPECT_EQ(row_with("FAKE"), 0) << page;
    // The blank line keeps its row: "third" is two rows below "first".
    ASSERT_GE(row_with("first"), 0) << page;
    EXPECT_EQ(row_with("third"), row_with("first") + 2) << page;
    EXPECT_EQ(row_with("tab\xe2\x97\x8bhere"), row_with("first") + 3) << page;  // the tab as its glyph ○
}

}  // namespace
}  // namespace vx::test
