// The attached program run from its menu row, through vxplay: its output on the text screen, keys
// typed to it, its arguments taken literally, a program that cannot be started, and what comes back
// afterwards (the menu of the same page, the pointer, module 1).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "attachment_fixture.h"
#include "platform/vga/vga.h"
#include "support/fixture_content.h"
#include "support/vxplay_run.h"

namespace vx {
namespace {

using test::IssueFixture;

// The text screen as it shows `output` written from its top left corner.
platform::Frame text_screen_showing(const std::string& output) {
    platform::Vga vga;
    vga.set_mode(platform::VideoMode::text_80x25);
    for (const char c : output) vga.tty_write(static_cast<std::uint8_t>(c));
    return vga.render();
}

bool shot_equals(const platform::PngPicture& shot, const platform::Frame& frame) {
    return shot.width == frame.width && shot.height == frame.height && shot.pixels == frame.pixels;
}

// Trace indexes of `events`, each searched after the one before it; -1 from the first one missing.
std::vector<int> in_order(const test::VxplayResult& result, const std::vector<std::string>& events) {
    std::vector<int> at;
    int from = 0;
    for (const std::string& e : events) {
        from = from < 0 ? -1 : test::trace_index(result, e, from);
        at.push_back(from);
    }
    return at;
}

bool all_found(const std::vector<int>& at) {
    for (const int i : at) {
        if (i < 0) return false;
    }
    return true;
}

TEST(AttachmentRun, ShowsTheProgramTakesTypedKeysAndBringsBackTheMenuAndThePointer) {
    IssueFixture issue("attachment-run");
    test::write_attachment_issue(issue, "KVIZTEST.RUN",
                                 test::sh_program("printf 'Hello from the attachment\\n'\n"
                                                  "printf 'Your name: '\n"
                                                  "IFS= read -r name\n"
                                                  "printf '%s\\n' \"$name\" > got-input.txt\n"
                                                  "exit 3\n"),
                                 1);
    const auto result = test::run_vxplay(issue.folder(), std::string(test::open_menu) +
                                                             "click 100 450\n"  // page 2
                                                             "move 100 164\nshot before.png\n" + test::click_attachment +
                                                             "shot prompt.png\nkey h\nkey i\nshot typed.png\nkey enter\n"
                                                             "move 120 180\nmove 100 164\nshot after.png\n" + test::quit);
    ASSERT_EQ(result.exit_code, 0) << result.standard_error;

    const std::string prompt = "Hello from the attachment\r\nYour name: ";
    EXPECT_TRUE(shot_equals(test::read_shot(issue.folder(), "prompt.png"), text_screen_showing(prompt)));
    EXPECT_TRUE(shot_equals(test::read_shot(issue.folder(), "typed.png"), text_screen_showing(prompt + "hi")));
    EXPECT_EQ(test::read_text(issue.folder() / "got-input.txt"), "hi\n");

    // Its exit status 3 changes nothing: graphics, the mouse, the menu, the pointer where it was clicked.
    const auto steps = in_order(result, {"create KVIZTEST.RUN", "mode text", "run KVIZTEST.RUN", "run ended",
                                         "mode 640x480", "mouse reset", "mouse set position 200 328", "shot after.png"});
    EXPECT_TRUE(all_found(steps)) << testing::PrintToString(steps);
    const auto before = test::read_shot(issue.folder(), "before.png");
    const auto after = test::read_shot(issue.folder(), "after.png");
    EXPECT_EQ(after.width, 640);
    EXPECT_EQ(after.pixels, before.pixels) << "the menu of page 2 with the cursor at the row";
}

// Keys typed while the graphics screens took none (during the intro, on the title picture, on the
// menu) are not the program's: it gets only what is typed once it runs.
TEST(AttachmentRun, KeysTypedBeforeTheProgramStartsAreNotHandedToIt) {
    IssueFixture issue("attachment-stale-keys");
    test::write_attachment_issue(issue, "ASKNAME.RUN",
                                 test::sh_program("IFS= read -r name\nprintf '%s\\n' \"$name\" > got-input.txt\n"));
    // With music, the intro reads only the keyboard controller for Esc: q, x and Enter typed there.
    const auto result = test::run_vxplay(issue.folder(), "key i\nkey 1\nkey 2\nkey 3\nkey 0\nkey q\nkey x\nkey enter\n"
                                                         "esc-down\nesc-up\nclick 320 240\nkey z\n" +
                                                             std::string(test::click_attachment) + test::type_line("ok") +
                                                             test::quit);
    ASSERT_EQ(result.exit_code, 0) << result.standard_error;
    EXPECT_EQ(test::read_text(issue.folder() / "got-input.txt"), "ok\n");
}

TEST(AttachmentRun, TheTitlesFurtherWordsAreArgumentsTakenLiterally) {
    IssueFixture issue("attachment-arguments");
    // No shell sees the line: no variable, no ';', no quotes, no wildcard, no redirection.
    test::write_attachment_issue(issue, "ARGSTEST.RUN $HOME;x 'a b' *>o",
                                 test::sh_program("for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > args.txt\n"));
    const auto result = test::run_vxplay(issue.folder(), std::string(test::open_menu) + test::click_attachment + test::quit);
    ASSERT_EQ(result.exit_code, 0) << result.standard_error;
    EXPECT_EQ(test::read_text(issue.folder() / "args.txt"), "[$HOME;x]\n['a]\n[b']\n[*>o]\n");
    EXPECT_FALSE(std::filesystem::exists(issue.folder() / "o"));
    EXPECT_TRUE(test::traced(result, "run ARGSTEST.RUN $HOME;x 'a b' *>o"));
}

TEST(AttachmentRun, AProgramThatCannotBeStartedIsAMessageAndTheRunGoesOn) {
    struct Case {
        const char* title;
        test::Bytes blob;
        const char* existing_file;  // written before the run, without run permission
        const char* message;
    };
    const std::vector<Case> cases = {
        // The file written is the program started (NOPE.RUN, with the argument XYZ); its interpreter is
        // missing.
        {"NOPE.RUN XYZ", test::Bytes{'#', '!', '/', 'n', 'o', '/', 's', 'h', '\n'}, nullptr,
         "Cannot start NOPE.RUN: No such file or directory"},
        {"PLAIN.TXT", test::Bytes{'t', 'e', 'x', 't', '\n'}, nullptr, "Cannot start PLAIN.TXT: Exec format error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        IssueFixture issue("attachment-cannot-start");
        test::write_attachment_issue(issue, c.title, c.blob);
        if (c.existing_file != nullptr) {
            std::ofstream(issue.folder() / c.existing_file) << "#!/bin/sh\nexit 0\n";
            std::filesystem::permissions(issue.folder() / c.existing_file, std::filesystem::perms::owner_read |
                                                                               std::filesystem::perms::owner_write);
        }
        const auto result = test::run_vxplay(issue.folder(), std::string(test::open_menu) + test::click_attachment +
                                                                 "move 300 300\nshot after.png\n" + test::quit);
        ASSERT_EQ(result.exit_code, 0) << result.standard_error;
        const auto steps = in_order(result, {"mode text", std::string("run failed: ") + c.message, "run ended",
                                             "mode 640x480", "mouse set position 200 328", "shot after.png", "exit 0"});
        EXPECT_TRUE(all_found(steps)) << testing::PrintToString(steps);
    }
}

TEST(AttachmentRun, Module1PlaysAfterwardsWhateverTheMusicMenuHadChosen) {
    struct Case {
        const char* name;
        const char* music_menu_row;
    };
    for (const Case& c : {Case{"music off", "click 40 184\n"}, Case{"module 2", "click 40 216\n"}}) {
        SCOPED_TRACE(c.name);
        IssueFixture issue("attachment-music");
        issue.set_fixed_blob(data::blob_intro_module, test::make_module(4));
        issue.set_fixed_blob(data::blob_module_1, test::make_module(3));
        issue.set_fixed_blob(data::blob_module_2, test::make_module(2));
        test::write_attachment_issue(issue, "QUIET.RUN", test::sh_program("exit 0\n"));
        // Yes to music with the silent output, the intro played to its end, the title picture closed.
        const std::string with_music = "key i\nkey 1\nkey 2\nkey 3\nkey 0\nframes 300\nclick 100 100\nframes 5\n";
        const auto result = test::run_vxplay(issue.folder(), with_music + "click 240 450\nframes 30\n" + c.music_menu_row +
                                                                 "frames 120\nclick 240 450\nframes 10\n" +
                                                                 test::click_attachment + "frames 10\n" + test::quit);
        ASSERT_EQ(result.exit_code, 0) << result.standard_error;
        const auto steps = in_order(result, {"run QUIET.RUN", "run ended", "module load RO#44_1.MOD", "volume 63",
                                             "module start", "mode 640x480"});
        EXPECT_TRUE(all_found(steps)) << testing::PrintToString(steps);
    }
}

}  // namespace
}  // namespace vx
