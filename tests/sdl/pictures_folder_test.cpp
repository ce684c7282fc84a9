#include "backends/sdl/pictures_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace vx::platform {
namespace {

namespace fs = std::filesystem;

class PicturesFolderTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this must be a writable array.
        char pattern[] = "/tmp/vx-pictures-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        home_ = pattern;
        fs::create_directories(home_ / ".config");
    }
    void TearDown() override { fs::remove_all(home_); }
    // Opening the stream truncates the file, so each call replaces the earlier setting.
    void write_user_dirs(const std::string& line) { std::ofstream(home_ / ".config" / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n" << line << "\n"; }
    fs::path home_;
};

TEST_F(PicturesFolderTest, EnvironmentThenUserDirsThenPictures) {
    const std::string home = home_.string();
    EXPECT_EQ(screenshot_folder({std::nullopt, std::nullopt, home}), home_ / "Pictures" / "vortamellix44");
    write_user_dirs("XDG_PICTURES_DIR=\"$HOME/Képek\"");
    EXPECT_EQ(screenshot_folder({std::nullopt, std::nullopt, home}), home_ / "Képek" / "vortamellix44");
    write_user_dirs("XDG_PICTURES_DIR=\"/srv/shots\"");
    EXPECT_EQ(screenshot_folder({std::nullopt, std::nullopt, home}), fs::path("/srv/shots/vortamellix44"));
    // XDG_CONFIG_HOME elsewhere: its own user-dirs.dirs (none there), so the default.
    EXPECT_EQ(screenshot_folder({std::nullopt, (home_ / "elsewhere").string(), home}), home_ / "Pictures" / "vortamellix44");
    // The given path wins although user-dirs.dirs still names /srv/shots.
    EXPECT_EQ(screenshot_folder({"/data/pictures", std::nullopt, home}), fs::path("/data/pictures/vortamellix44"));
    EXPECT_THROW(screenshot_folder({std::nullopt, std::nullopt, std::nullopt}), std::runtime_error);
}

TEST_F(PicturesFolderTest, NewNamesNeverReplaceAShot) {
    const fs::path first = new_screenshot_path(home_, 0);
    EXPECT_EQ(first.extension(), ".png");
    EXPECT_TRUE(first.filename().string().starts_with("vortamellix44-"));
    // Both calls pass the same time, so only this file on disk makes the second name differ.
    std::ofstream(first) << "x";
    const fs::path second = new_screenshot_path(home_, 0);
    EXPECT_NE(second, first);
    EXPECT_EQ(second.stem().string(), first.stem().string() + "-2");
}

}  // namespace
}  // namespace vx::platform
