// The reader's outer control as a user meets it, through vxplay: the display set-up, the missing
// mouse and VGA, closing the window in each phase, a fatal error.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "support/issue_fixture.h"
#include "support/vxplay_run.h"

namespace vx {
namespace {

using test::IssueFixture;
using test::run_vxplay;
using test::traced;

// Answers the music question with "no" (a key the display set-up ignores while that question is
// not there) and picks the first display.
constexpr const char* to_graphics = "key n\nkey 0\n";

// The x before Esc is a key that must choose no display: neither graphics mode may appear in the
// trace, and Esc must still end the program normally.
TEST(DisplaySetUp, EscEndsTheProgramBeforeAnyGraphicsMode) {
    IssueFixture issue("spine-esc");
    issue.write();
    const auto result = run_vxplay(issue.folder(), "key n\nkey x\nkey esc\n");
    EXPECT_EQ(result.exit_code, 0) << result.standard_error;
    EXPECT_TRUE(traced(result, "exit 0"));
    EXPECT_FALSE(traced(result, "mode 640x480"));
    EXPECT_FALSE(traced(result, "mode 320x200"));
}

TEST(DisplaySetUp, ListsWhatWasDetectedAndTheChoices) {
    IssueFixture issue("spine-choices");
    issue.write();
    // The shot comes before Esc, while the display question is still on screen; 640x400 is 80
    // columns by 25 rows of 8x16 characters.
    const auto result = run_vxplay(issue.folder(), "key n\nshot setup.png\nkey esc\n");
    ASSERT_EQ(result.exit_code, 0) << result.standard_error;
    const auto shot = test::read_shot(issue.folder(), "setup.png");
    EXPECT_EQ(shot.width, 640);
    EXPECT_EQ(shot.height, 400);  // text mode
}

TEST(InitMouse, WithoutAMouseShowsTheMessageWaitsForAKeyAndQuits) {
    IssueFixture issue("spine-no-mouse");
    issue.write();
    // The mouse is removed before any key is sent, so it is already gone when the reader looks for
    // it. The std::string is needed because two plain character pointers cannot be joined with +.
    const auto result = run_vxplay(issue.folder(), std::string("no-mouse\n") + to_graphics + "shot message.png\nkey x\n");
    EXPECT_EQ(result.exit_code, 0) << result.standard_error;
    // The doubled backslashes match the trace's escaped form of the text, in which a byte outside
    // ASCII appears as a backslash, x and two hex digits.
    const int print = test::trace_index(result, "print \"\\r\\nNincs eg\\x82r! (Lehet, hogy van, de nem tal\\xa0lom!) \\r\\nHaszn\\xa0lj MICROSOFT kompatibilis egeret!\"");
    ASSERT_GE(print, 0);
    // Searching from `print` onwards accepts only a key that comes after the message, which shows
    // that the reader waited for it.
    const int key = test::trace_index(result, "key x", print);
    ASSERT_GT(key, print);
    // Then the orderly way out: pointer hidden, fade, text mode, exit 0.
    EXPECT_GT(test::trace_index(result, "mouse hide", key), key);
    EXPECT_GT(test::trace_index(result, "mode text", key), key);

    // The message stands on the 640x480 screen, drawn by the BIOS in the graphics mode.
    const auto shot = test::read_shot(issue.folder(), "message.png");
    // The loop below indexes the pixels with a stride of 640 over 480 rows, so a shot of another
    // size has to stop the test here.
    ASSERT_EQ(shot.width, 640);
    ASSERT_EQ(shot.height, 480);
    int lit_row_1 = 0, lit_row_2 = 0, lit_elsewhere = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            if (shot.pixels[static_cast<std::size_t>(y * 640 + x)] == 0) continue;
            // The message opens with a line break, so with 16-pixel character rows its two lines
            // stand at y 16..31 and 32..47, and row 0 stays dark.
            if (y >= 16 && y < 32) ++lit_row_1;
            else if (y >= 32 && y < 48) ++lit_row_2;
            else ++lit_elsewhere;
        }
    }
    // The 200 is a floor that shows text was drawn, not an exact count tied to the font. The zero
    // for everything else is strict: a visible pointer or a third line of text would fail it.
    EXPECT_GT(lit_row_1, 200);
    EXPECT_GT(lit_row_2, 200);
    EXPECT_EQ(lit_elsewhere, 0);
}

// Code 1 sets the missing display apart from a normal end (0) and from a fatal error (3).
TEST(CheckVga, WithoutADisplayWritesItsMessageAndExitsWithCodeOne) {
    IssueFixture issue("spine-no-vga");
    issue.write();
    const auto result = run_vxplay(issue.folder(), "no-display\nkey n\n");
    EXPECT_EQ(result.exit_code, 1) << result.standard_error;
    EXPECT_TRUE(traced(result, "print \"\\r\\nHov\\xa0 rejtetted el a VGA k\\xa0rty\\xa0d? Nem tal\\xa0lom!!!\\r\\n"
                               "Haszn\\xa0ld a karakteres olvas\\xa2t:  REVERORA.EXE\\r\\n\""));
    EXPECT_FALSE(traced(result, "mode 640x480"));
}

// Only the music question has been answered, so the close arrives while the display question is
// waiting and no graphics mode has been set that would need undoing.
TEST(Close, InTheTextPhaseEndsAtOnceWithCodeZero) {
    IssueFixture issue("spine-close-text");
    issue.write();
    const auto result = run_vxplay(issue.folder(), "key n\nclose\n");
    EXPECT_EQ(result.exit_code, 0) << result.standard_error;
    EXPECT_TRUE(traced(result, "close requested"));
    EXPECT_FALSE(traced(result, "mouse hide"));  // no orderly exit of the graphics phase
    EXPECT_FALSE(traced(result, "mode 640x480"));
}

TEST(Close, InTheGraphicsPhaseTakesTheOrderlyWayOut) {
    IssueFixture issue("spine-close-graphics");
    issue.write();
    // The 400 frames carry the reader past the display choice, so that the close meets it in the
    // graphics phase.
    const auto result = run_vxplay(issue.folder(), std::string(to_graphics) + "frames 400\nclose\n");
    EXPECT_EQ(result.exit_code, 0) << result.standard_error;
    const int close = test::trace_index(result, "close requested");
    ASSERT_GE(close, 0);
    // Both searches start at the close request, so an earlier hiding of the pointer or an earlier
    // text mode cannot satisfy the order close, hide, text, exit.
    const int hide = test::trace_index(result, "mouse hide", close);
    const int text = test::trace_index(result, "mode text", close);
    EXPECT_GT(hide, close);
    EXPECT_GT(text, hide);
    EXPECT_GE(test::trace_index(result, "exit 0", text), text);
}

TEST(FatalError, EndsThroughTheOrderlyWayOutWithALineOnStandardErrorAndCodeThree) {
    IssueFixture issue("spine-fatal");
    // A title picture whose stream does not decode: blob 1 is damaged in the written file.
    issue.set_fixed_blob(data::blob_title_picture, test::Bytes(70000, 0x55));
    const data::IssueTables tables = issue.write();
    {
        // Opening for both reading and writing keeps the existing contents; writing alone would
        // empty the file. The enclosing block closes the stream, so the damage is on disk before
        // vxplay starts.
        std::fstream file(issue.issue_file(), std::ios::in | std::ios::out | std::ios::binary);
        // The archive length is stored negated, so it serves as a seek from the end: with an
        // archive of 1,000 bytes, -1000 lands on its first byte. The blob's offset counts from
        // there, hence the second, relative seek.
        file.seekp(tables.blob_table[data::blob_archive_length], std::ios::end);
        file.seekp(tables.blob_table[data::blob_title_picture], std::ios::cur);
        file.put(static_cast<char>(7));  // an invalid dictionary size code
    }
    // If the damaged picture raised no error, the script would run out and the exit code would be
    // 124 instead of 3.
    const auto result = run_vxplay(issue.folder(), std::string(to_graphics) + "frames 2000\n");
    EXPECT_EQ(result.exit_code, 3) << result.standard_error;
    // The error line has to name the blob's offset in the archive in decimal.
    EXPECT_NE(result.standard_error.find(std::to_string(tables.blob_table[data::blob_title_picture])), std::string::npos)
        << result.standard_error;
    EXPECT_EQ(std::count(result.standard_error.begin(), result.standard_error.end(), '\n'), 1);
    EXPECT_TRUE(traced(result, "mode text"));
    EXPECT_TRUE(traced(result, "exit 3"));
}

TEST(IssueFile, MissingIsAFatalErrorBeforeAnythingIsShown) {
    IssueFixture issue("spine-missing");
    // write() is not called, so the folder exists but holds no issue file. The empty trace shows
    // that the failure comes before the first key is even taken.
    const auto result = run_vxplay(issue.folder(), "key n\n");
    EXPECT_EQ(result.exit_code, 3);
    EXPECT_NE(result.standard_error.find("RO#44.EXE"), std::string::npos) << result.standard_error;
    EXPECT_TRUE(result.trace.empty());
}

TEST(Vxplay, ScriptEndingWhileTheReaderRunsExitsWith124) {
    IssueFixture issue("spine-script-end");
    issue.write();
    // The script stops with the display question open. Code 124 keeps a script that was too short
    // apart from the reader's own codes 0, 1 and 3.
    const auto result = run_vxplay(issue.folder(), "key n\n");
    EXPECT_EQ(result.exit_code, 124);
    EXPECT_NE(result.standard_error.find("script ended"), std::string::npos);
}

}  // namespace
}  // namespace vx
