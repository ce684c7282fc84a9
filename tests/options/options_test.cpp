// The reader's command line: what each option answers, and the wrong ones.
#include <gtest/gtest.h>

#include "desktop/reader_options.h"

namespace vx::platform {
namespace {

// The position in this list is the key that picks the entry, from '0' for the smallest window to
// '3' for Fullscreen.
const std::vector<std::string> choices = {"Window, 640x480", "Window, 1280x960", "Window, 1920x1440", "Fullscreen"};

TEST(ReaderOptions, EachOptionAnswersItsQuestion) {
    EXPECT_TRUE(parse_reader_options({"--help"}).help);
    EXPECT_TRUE(parse_reader_options({"-h"}).help);
    EXPECT_TRUE(parse_reader_options({"--version"}).version);
    // The answer is optional: an explicit no is a stored false, which differs from the empty value
    // left when neither option is given.
    EXPECT_EQ(parse_reader_options({"--music"}).music, true);
    EXPECT_EQ(parse_reader_options({"--no-music"}).music, false);
    EXPECT_FALSE(parse_reader_options({}).music.has_value());
    // The keys are kept as characters, '1' and not the number 1, in the order given.
    EXPECT_EQ(parse_reader_options({"--sound", "1,2,3"}).sound_keys, (std::vector<std::uint8_t>{'1', '2', '3'}));
    EXPECT_EQ(parse_reader_options({"--sound=0"}).sound_keys, (std::vector<std::uint8_t>{'0'}));
    EXPECT_EQ(parse_reader_options({"--scaling", "whole"}).scaling, PictureScaling::whole_number);
    EXPECT_EQ(parse_reader_options({"--scaling=fit"}).scaling, PictureScaling::fit);
    EXPECT_FALSE(parse_reader_options({}).scaling.has_value());

    // An empty key means that the command line leaves the display question unanswered.
    struct Case {
        std::vector<std::string> args;
        std::optional<std::uint8_t> key;
    };
    // For example, 1300x1000 holds 1280x960 but not 1920x1440, so it gives '1'. 1920x1439 is one
    // line short of the third window and also gives '1'. 500x400 holds none of them and falls back
    // to '0'. A lower-case display key comes back in upper case.
    const Case cases[] = {
        {{}, std::nullopt},
        {{"--display", "1"}, '1'},
        {{"--display=b"}, 'B'},
        {{"--fullscreen"}, '3'},
        {{"--window", "1"}, '0'},
        {{"--window", "2"}, '1'},
        {{"--window=1920x1440"}, '2'},
        // A size the set-up does not list: the largest listed window not larger (the backend then
        // sizes the window as asked), or the first window choice when every listed one is larger.
        {{"--window", "1000x700"}, '0'},
        {{"--window", "1300x1000"}, '1'},
        {{"--window", "1920x1439"}, '1'},
        {{"--window", "4"}, '2'},
        {{"--window", "500x400"}, '0'},
        {{"--window", "320x240"}, '0'},
    };
    std::vector<std::string> many;  // twelve choices: key B is the twelfth
    for (int i = 0; i < 12; ++i) many.push_back("Window, " + std::to_string(i));
    for (const Case& c : cases) {
        const ReaderOptions options = parse_reader_options(c.args);
        // Only the key B case gets the twelve choices, as B lies beyond the four ordinary ones and
        // would be refused there.
        EXPECT_EQ(display_key_for(options, c.args == std::vector<std::string>{"--display=b"} ? many : choices), c.key)
            << (c.args.empty() ? "" : c.args[0]) << (c.args.size() > 1 ? " " + c.args[1] : "");
    }
    // The size the window is given.
    EXPECT_EQ(parse_reader_options({"--window", "1000x700"}).window_size, (Size{1000, 700}));
    // A single number multiplies 640x480, so 2 gives 1280x960. Picking by display key sets no size
    // at all, as the next check shows.
    EXPECT_EQ(parse_reader_options({"--window=2"}).window_size, (Size{1280, 960}));
    EXPECT_FALSE(parse_reader_options({"--display", "1"}).window_size.has_value());
}

TEST(ReaderOptions, WrongCommandLines) {
    const std::vector<std::vector<std::string>> wrong = {
        {"--bogus"},          {"file"},          {"--display"},           {"--display", "M"},
        {"--display", "10"},  {"--window", "0"}, {"--window", "big"},     {"--window", "800x"},
        {"--sound", "1,2,3,4"}, {"--sound", "a"}, {"--sound", "1,,2"},    {"--music", "--no-music"},
        {"--sound", "1,4"}, {"--sound", "1,0"}, {"--sound", "1,1,5"},
        {"--fullscreen", "--window", "2"},       {"--help=yes"}, {"--scaling", "big"},          {"--display", "1", "--fullscreen"},
        {"--window", "319x240"}, {"--window", "640x239"}, {"--window", "x480"}, {"--window", "0x480"},
        {"--window", "-2"},      {"--window", "1000x700x2"},
    };
    for (const auto& args : wrong) {
        EXPECT_THROW(parse_reader_options(args), UsageError) << args[0] << (args.size() > 1 ? " " + args[1] : "");
    }
    // Choices that this desktop does not offer.
    EXPECT_THROW(display_key_for(parse_reader_options({"--display", "7"}), choices), UsageError);
    EXPECT_THROW(display_key_for(parse_reader_options({"--window", "1000x700"}), {"Fullscreen"}), UsageError);
    EXPECT_THROW(display_key_for(parse_reader_options({"--window", "1"}), {}), UsageError);
    EXPECT_THROW(display_key_for(parse_reader_options({"--fullscreen"}), {"Window, 640x480"}), UsageError);
}

}  // namespace
}  // namespace vx::platform
