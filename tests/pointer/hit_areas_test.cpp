// The hit areas of the menu columns and the button bar, at every boundary.
#include <gtest/gtest.h>

#include <vector>

#include "shell/pointer_input.h"

namespace vx::shell {
namespace {

struct Hit {
    int x, y;
    InputCode expected;
};

TEST(ClassifyClick, MenuColumnsAndTheirEdges) {
    // The columns span x 32..287 and 352..607, both ends included, and rows are 16 pixels high
    // from y 112. A row is (y - 112) / 16, plus 18 in the right column: at (607, 399) that is 17 +
    // 18 = 35.
    const Hit cases[] = {
        {32, 112, menu_row_code(0)},   {287, 112, menu_row_code(0)},  {31, 112, no_hit},
        {288, 112, no_hit},            {351, 112, no_hit},            {352, 112, menu_row_code(18)},
        {607, 112, menu_row_code(18)}, {608, 112, no_hit},            {100, 111, no_hit},
        {400, 111, no_hit},            {100, 127, menu_row_code(0)},  {100, 128, menu_row_code(1)},
        {100, 399, menu_row_code(17)}, {607, 399, menu_row_code(35)}, {100, 400, no_hit},
        {500, 431, no_hit},            {0, 200, no_hit},              {623, 200, no_hit},
    };
    for (const Hit& c : cases) EXPECT_EQ(classify_click(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(ClassifyClick, ButtonBarAndItsEdges) {
    // Both edges of a button belong to it: the left arrow answers at x 24 and 56 and at y 432 and
    // 468, and one pixel further is no hit. The gaps between buttons answer no_hit too, not the
    // nearest button.
    const Hit cases[] = {
        {24, 432, button_left_arrow},   {56, 432, button_left_arrow},  {24, 468, button_left_arrow},
        {56, 468, button_left_arrow},   {23, 450, no_hit},             {57, 450, no_hit},
        {84, 450, button_right_arrow},  {116, 450, button_right_arrow}, {83, 450, no_hit},
        {117, 450, no_hit},             {144, 450, button_up_arrow},   {176, 450, button_up_arrow},
        {228, 450, button_headphones},  {264, 450, button_headphones}, {227, 450, no_hit},
        {265, 450, no_hit},             {284, 450, button_floppy_disk}, {316, 450, button_floppy_disk},
        {336, 450, button_dos},         {416, 450, button_dos},        {335, 450, no_hit},
        {417, 450, no_hit},             {440, 450, button_credits},    {620, 450, button_credits},
        {439, 450, no_hit},             {621, 450, no_hit},            {0, 450, no_hit},
        {623, 450, no_hit},             {40, 431, no_hit},             {40, 469, no_hit},
        {500, 469, no_hit},             {40, 472, no_hit},
    };
    for (const Hit& c : cases) EXPECT_EQ(classify_click(c.x, c.y), c.expected) << c.x << "," << c.y;
}

// The areas the keys click are the areas classify_click answers: each corner inside, the pixel past it
// outside (or another area's).
TEST(HitArea, EveryRowAndButtonIsWhereClassifyClickFindsIt) {
    // With the 36 menu rows added below, the loop covers 43 codes.
    std::vector<InputCode> codes = {button_left_arrow, button_right_arrow, button_up_arrow, button_headphones,
                                    button_floppy_disk, button_dos, button_credits};
    for (int row = 0; row < 36; ++row) codes.push_back(menu_row_code(row));
    for (const InputCode code : codes) {
        // The rectangle's right and bottom are its last pixels inside, not one past them, as the
        // corner checks need.
        const platform::HitRect a = hit_area(code);
        ASSERT_LE(a.left, a.right) << code;
        for (const auto& [x, y] : {std::pair{a.left, a.top}, {a.right, a.top}, {a.left, a.bottom}, {a.right, a.bottom}}) {
            EXPECT_EQ(classify_click(x, y), code) << code << " at " << x << "," << y;
        }
        // The neighbour is compared with the code itself, not with no_hit, because menu rows
        // touch: below row 0, which ends at y 127, the pixel at y 128 already belongs to row 1.
        EXPECT_NE(classify_click(a.left - 1, a.top), code) << code;
        EXPECT_NE(classify_click(a.right + 1, a.bottom), code) << code;
        EXPECT_NE(classify_click(a.left, a.top - 1), code) << code;
        EXPECT_NE(classify_click(a.right, a.bottom + 1), code) << code;
    }
    // The centres must land in the same areas as a real click would. Row indices start at 0, so
    // rows[35] is the last row of the right column.
    const platform::KeyClickMap map = key_click_map();
    EXPECT_EQ(classify_click(map.next_page.centre_x(), map.next_page.centre_y()), button_right_arrow);
    EXPECT_EQ(classify_click(map.credits.centre_x(), map.credits.centre_y()), button_credits);
    EXPECT_EQ(classify_click(map.rows[35].centre_x(), map.rows[35].centre_y()), menu_row_code(35));
}

}  // namespace
}  // namespace vx::shell
