// vxtool new writes a source folder that packs at once, without a warning, into an issue that the
// reader shows: its placeholder title, its menu, its articles, and its three modules.
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include <gtest/gtest.h>

#include "support/vxplay_run.h"
#include "vxtool/source_fixture.h"

namespace vx::test {
namespace {

// Before each test the fixture runs vxtool new into a fresh folder and keeps the result in made.
// The tests then read the folder's files, try to create it a second time, or pack it and drive the
// reader through a script whose screenshots and unpacked modules are compared. SetUp does not
// check the run itself, so every test first asserts its exit code.
std::string text_of(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// getline drops the line end, and a final newline adds no empty line, so the size is the number of
// lines. Blank lines in between are kept; the manifest test needs them to tell blocks apart.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class NewIssue : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        root = std::filesystem::path(VX_ISSUE_TEST_TMP) / ("new-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        // The folder itself is not created here: vxtool new has to do that.
        folder = root / "my-issue";
        made = run_vxtool({"new", folder.string()});
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    std::filesystem::path root, folder;
    ToolRun made;
};

TEST_F(NewIssue, EveryEntryOfTheManifestIsExplainedAndTheBoxesAreFramedToSize) {
    ASSERT_EQ(made.exit_code, 0) << made.standard_error;
    // Entries come in blocks apart by blank lines; each block opens with its comment.
    const auto manifest = lines_of(text_of(folder / "issue.txt"));
    std::size_t entries = 0;
    bool block_has_comment = false;
    // One comment covers all entries up to the next blank line. A comment followed by two entries
    // passes; a blank line and then an entry without a comment fails.
    for (std::size_t i = 0; i < manifest.size(); ++i) {
        const std::string& line = manifest[i];
        if (line.empty()) block_has_comment = false;
        else if (line[0] == '#') block_has_comment = true;
        else {
            ++entries;
            EXPECT_TRUE(block_has_comment) << "issue.txt:" << i + 1 << " has no comment: " << line;
        }
    }
    // At least 25 entries, three of them for each of the six pages.
    EXPECT_GE(entries, 7u + 6 * 3);
    // Six pages, one article each.
    for (int page = 1; page <= 6; ++page) {
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / ("articles/page-" + std::to_string(page) + ".txt")));
    }
    // The credits box takes exactly 20 lines and the intro picture exactly 64800 bytes; pack
    // refuses other sizes, so a new folder has to meet them from the start.
    EXPECT_EQ(lines_of(text_of(folder / "credits.txt")).size(), 20u);
    EXPECT_EQ(lines_of(text_of(folder / "music-lines.txt")).size(), 11u);
    EXPECT_EQ(std::filesystem::file_size(folder / "art/intro.pic"), 64800u);
    for (const char* song : {"intro", "one", "two"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / "music" / (std::string(song) + ".score"))) << song;
    }
}

TEST_F(NewIssue, RefusesAFolderThatHoldsFiles) {
    ASSERT_EQ(made.exit_code, 0) << made.standard_error;
    // Kept to show that the refused second run leaves the manifest as it was.
    const std::string manifest = text_of(folder / "issue.txt");
    const ToolRun again = run_vxtool({"new", folder.string()});
    EXPECT_EQ(again.exit_code, 1);
    EXPECT_NE(again.standard_error.find("already exists and is not empty"), std::string::npos) << again.standard_error;
    EXPECT_EQ(text_of(folder / "issue.txt"), manifest);
}

TEST_F(NewIssue, PacksAtOnceAndTheReaderShowsIt) {
    ASSERT_EQ(made.exit_code, 0) << made.standard_error;
    const std::filesystem::path issue_folder = root / "run";
    std::filesystem::create_directories(issue_folder);
    const ToolRun packed = run_vxtool({"pack", folder.string(), "--reader", reader_program().string(), "-o",
                                       (issue_folder / "RO#44.EXE").string()});
    ASSERT_EQ(packed.exit_code, 0) << packed.standard_error;
    EXPECT_EQ(packed.standard_error, "");  // not one warning

    // Each shot follows the step whose screen it records, so the pictures can be compared in
    // order: title, menu, article.
    const VxplayResult run = run_vxplay(issue_folder,
                                        "key n\nkey 0\nshot title.png\nclick 320 240\nshot menu.png\n"
                                        "click 100 150\nshot article.png\nclick 160 450\nclick 380 450\n");
    ASSERT_EQ(run.exit_code, 0) << run.standard_error;
    // The title is the placeholder: its grid line in the top-left corner, DAC (40, 40, 44).
    const auto title = read_shot(issue_folder, "title.png");
    ASSERT_EQ(title.width, 640);
    // Six-bit DAC values widen to eight bits as (v << 2) | (v >> 4): 40 gives 160 + 2 = 0xA2, and
    // 44 gives 176 + 2 = 0xB2.
    EXPECT_EQ(title.pixels[0], 0xA2A2B2u);
    const auto menu = read_shot(issue_folder, "menu.png");
    const auto article = read_shot(issue_folder, "article.png");
    // Unequal pixels show that each click really led to another screen.
    EXPECT_NE(menu.pixels, title.pixels);
    EXPECT_NE(article.pixels, menu.pixels);
    // The modules the reader unpacked are the ones vxtool new composed.
    for (const auto& [written, composed] : {std::pair{"KALVORIN.MOD", "intro.mod"}, std::pair{"RO#44_1.MOD", "one.mod"},
                                            std::pair{"RO#44_2.MOD", "two.mod"}}) {
        // The reader writes the modules under its own names into the folder it runs in, so they
        // can be read only after the run.
        EXPECT_EQ(read_file(issue_folder / written), read_file(folder / "music" / composed)) << written;
    }
}

}  // namespace
}  // namespace vx::test
