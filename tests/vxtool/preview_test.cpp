// vxtool preview: a contact sheet of every screen, as the headless reader shows them, from a source
// folder or from an issue file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "host/png/png_file.h"
#include "support/script_steps.h"
#include "support/vxplay_run.h"
#include "vxtool/source_fixture.h"

namespace vx::test {
namespace {

// The sheet's layout: 12-pixel gaps, a heading line, tiles of 320x240 with a 24-pixel label, 4 a row.
constexpr int gap = 12, tile_width = 320, tile_height = 240, label_height = 24, columns = 4;
constexpr int top = gap + 16 + gap, cell_width = tile_width + gap, cell_height = tile_height + label_height + gap;

TEST(Preview, EveryScreenAsTheReaderShowsItOnOneSheet) {
    SourceFixture fixture("preview");
    fixture.write();
    const std::filesystem::path sheet_file = fixture.root() / "sheet.png";
    const ToolRun run = run_vxtool({"preview", fixture.source().string(), "--search", fixture.search().string(),
                                    "--reader", reader_program().string(), "-o", sheet_file.string()});
    ASSERT_EQ(run.exit_code, 0) << run.standard_error;
    EXPECT_NE(run.standard_output.find("14 screens"), std::string::npos) << run.standard_output;
    // The title, the intro, six menu pages, three articles, one picture, the credits and the music menu;
    // the attachment is not run.
    const platform::PngPicture sheet = platform::read_png_rgb(sheet_file);
    EXPECT_EQ(sheet.width, gap + columns * cell_width);
    EXPECT_EQ(sheet.height, top + 4 * cell_height);

    // The third tile is menu page 1 as vxplay shoots it, at half size.
    const std::filesystem::path folder = fixture.root() / "run";
    ASSERT_EQ(fixture.pack().exit_code, 0);
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(fixture.output(), folder / "RO#44.EXE");
    const VxplayResult shown = run_vxplay(folder, test::steps::open_menu + "move 630 476\nshot menu.png\n");
    const platform::PngPicture menu = read_shot(folder, "menu.png");
    ASSERT_EQ(menu.width, 640);
    const int x0 = gap + 2 * cell_width, y0 = top;
    int differing = 0;
    for (int y = 0; y < tile_height; ++y)
        for (int x = 0; x < tile_width; ++x)
            differing += sheet.pixels[static_cast<std::size_t>(y0 + y) * sheet.width + x0 + x] !=
                         menu.pixels[static_cast<std::size_t>(2 * y) * 640 + 2 * x];
    EXPECT_EQ(differing, 0);
    // Its label is drawn beneath it.
    int label_pixels = 0;
    for (int y = y0 + tile_height; y < y0 + tile_height + label_height; ++y)
        for (int x = x0; x < x0 + tile_width; ++x) label_pixels += sheet.pixels[static_cast<std::size_t>(y) * sheet.width + x] == 0xF0F0F0u;
    EXPECT_GT(label_pixels, 50);

    // The same issue as a file gives the same tiles.
    const std::filesystem::path from_file = fixture.root() / "from-file.png";
    const ToolRun again = run_vxtool({"preview", fixture.output().string(), "-o", from_file.string()});
    ASSERT_EQ(again.exit_code, 0) << again.standard_error;
    const platform::PngPicture second = platform::read_png_rgb(from_file);
    ASSERT_EQ(second.pixels.size(), sheet.pixels.size());
    EXPECT_TRUE(std::equal(second.pixels.begin() + top * sheet.width, second.pixels.end(), sheet.pixels.begin() + top * sheet.width));
}

// --pages: every screen of the sheet at full size, one PNG a screen in the sheet's order; menu page 1
// is vxplay's shot pixel for pixel. Without -o no sheet is written. The usage line lists every option.
TEST(Preview, EveryScreenAtFullSizeForProofreading) {
    SourceFixture fixture("preview-pages");
    fixture.write();
    ASSERT_EQ(fixture.pack().exit_code, 0);
    const std::filesystem::path pages = fixture.root() / "pages";
    const ToolRun run = run_vxtool({"preview", fixture.output().string(), "--pages", pages.string()});
    ASSERT_EQ(run.exit_code, 0) << run.standard_error;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(pages)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names.size(), 14u);
    EXPECT_EQ(names[0], "01-title.png");
    EXPECT_EQ(names[1], "02-intro.png");
    EXPECT_EQ(names[2], "03-menu-1.png");
    EXPECT_EQ(names[13], "14-music-menu.png");

    const std::filesystem::path folder = fixture.root() / "run";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(fixture.output(), folder / "RO#44.EXE");
    run_vxplay(folder, test::steps::open_menu + "move 630 476\nshot menu.png\n");
    const platform::PngPicture page = platform::read_png_rgb(pages / "03-menu-1.png");
    const platform::PngPicture menu = read_shot(folder, "menu.png");
    EXPECT_EQ(page.width, 640);
    EXPECT_EQ(page.height, 480);
    EXPECT_TRUE(page.pixels == menu.pixels);

    const ToolRun nothing = run_vxtool({"preview", fixture.output().string()});
    EXPECT_EQ(nothing.exit_code, 2);
    EXPECT_NE(nothing.standard_error.find("--pages"), std::string::npos) << nothing.standard_error;
    const ToolRun help = run_vxtool({"preview", "--help"});
    for (const char* option : {"-o OUT.png", "--pages DIR", "--transliterate", "--fit", "--dither", "--search", "--reader"}) {
        EXPECT_NE(help.standard_output.find(option), std::string::npos) << option << " in: " << help.standard_output;
    }
}

TEST(Preview, AFileThatIsNoIssueIsNamed) {
    SourceFixture fixture("preview-bad");
    fixture.write();
    const ToolRun run = run_vxtool({"preview", (fixture.source() / "issue.txt").string(), "-o",
                                    (fixture.root() / "sheet.png").string()});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.standard_error.find("issue.txt"), std::string::npos) << run.standard_error;
    EXPECT_FALSE(std::filesystem::exists(fixture.root() / "sheet.png"));
}

}  // namespace
}  // namespace vx::test
