// The page's text twin of the screen: the text screen's lines, the article page, the menu's entries and
// the bar's buttons with the places their clicks go, the picture's title, as JSON page.js can parse.
#include "backends/web/web_screen_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vx::platform::web {
namespace {

using Cells = std::array<Vga::Cell, Vga::text_columns * Vga::text_rows>;

void write(Cells& cells, int row, int column, const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        cells[static_cast<std::size_t>(row * Vga::text_columns + column) + i].character = static_cast<std::uint8_t>(bytes[i]);
    }
}

KeyClickMap bar_and_rows() {
    KeyClickMap map;
    map.previous_page = {30, 440, 50, 460};
    map.next_page = {90, 440, 110, 460};
    map.back = {130, 440, 150, 460};
    map.quit = {370, 440, 390, 460};
    map.rows[0] = {32, 144, 286, 158};
    map.rows[20] = {352, 176, 606, 190};
    return map;
}

TEST(WebScreenText, TheTextScreenIsItsLinesInUtf8WithoutTrailingBlanks) {
    Cells cells;
    write(cells, 0, 2, "FIGYELEM!   ");
    write(cells, 2, 0, "Akarsz zen\x82t? (I/N)");  // é in the code page
    const Platform::ShownText shown;
    const std::optional<KeyClickMap> map;
    EXPECT_EQ(screen_text_json({VideoMode::text_80x25, &cells, &shown, &map}),
              R"j({"kind":"text","lines":["  FIGYELEM!","","Akarsz zenét? (I/N)"]})j");
}

TEST(WebScreenText, TheArticlePageComesWithTheBarsButtonsAndItsTextEscaped) {
    const Cells cells;
    Platform::ShownText shown;
    shown.page = "\"Idézet\" \\ vége\n\tbehúzva\n";
    const std::optional<KeyClickMap> map = bar_and_rows();
    const std::string json = screen_text_json({VideoMode::svga_640x480, &cells, &shown, &map});
    EXPECT_EQ(json, R"j({"kind":"article","lines":["\"Idézet\" \\ vége","\u0009behúzva"],"buttons":[)j"
                    R"j({"name":"Previous page","x":80,"y":900},{"name":"Next page","x":200,"y":900},)j"
                    R"j({"name":"Back to the menu","x":280,"y":900},{"name":"Quit","x":760,"y":900}]})j");
}

TEST(WebScreenText, TheMenuListsOnlyTheRowsThatOpenSomethingAtTheirCentres) {
    const Cells cells;
    Platform::ShownText shown;
    shown.menu_rows.resize(36);
    shown.menu_rows[0] = "Beköszöntő";
    shown.menu_rows[20] = "Napkelte";
    const std::optional<KeyClickMap> map = bar_and_rows();
    const std::string json = screen_text_json({VideoMode::svga_640x480, &cells, &shown, &map});
    EXPECT_NE(json.find(R"j("rows":[{"title":"Beköszöntő","x":318,"y":302},{"title":"Napkelte","x":958,"y":366}])j"),
              std::string::npos)
        << json;
    // Buttons the issue's bar does not have (an empty hit area) are left out.
    EXPECT_EQ(json.find("Credits"), std::string::npos) << json;
    EXPECT_NE(json.find(R"j({"name":"Next menu page","x":200,"y":900})j"), std::string::npos) << json;
}

TEST(WebScreenText, ThePictureIsItsTitleAndAClickThatLeaves) {
    const Cells cells;
    Platform::ShownText shown;
    shown.picture = "VX44 plakát";
    const std::optional<KeyClickMap> map = bar_and_rows();
    EXPECT_EQ(screen_text_json({VideoMode::mode_13h, &cells, &shown, &map}),
              R"j({"kind":"picture","title":"VX44 plakát","buttons":[{"name":"Back to the menu","x":640,"y":480}]})j");
    const Platform::ShownText nothing;
    EXPECT_EQ(screen_text_json({VideoMode::svga_640x480, &cells, &nothing, &map}), R"j({"kind":"none"})j");
}

}  // namespace
}  // namespace vx::platform::web
