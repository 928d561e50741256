// The career screens' shared fit to the display's safe area: a column the
// safe area cuts into moves its left edge in by the cut, wherever its parent
// sits, and keeps its right edge; a column clear of it is left as it is.
#include "game/screens/career_screen.h"

#include <gtest/gtest.h>

#include "orv/os.h"
#include "orv/ui/control.h"

namespace {

// Opens the screen's layout helpers to the test.
struct Screen : orvanta::CareerScreen {
    using CareerScreen::fit_to_safe_area;
    using CareerScreen::safe_left;
};

struct SafeCase {
    int inset;       // safe area's left inset
    float parent_x;  // where the column's parent sits
    float column_x;  // column's own left edge in its parent
    float want_x;    // column's left edge afterwards, in its parent
    float want_width;
};

TEST(CareerScreenSafeArea, ColumnsMoveTheirLeftEdgeOnlyWhenCut) {
    const SafeCase cases[] = {
        {0, 0, 100, 100, 1100},    // no safe area
        {240, 0, 100, 240, 960},   // cut by 140
        {240, 50, 20, 190, 1010},  // parent offset: cut by 170 in global terms
        {240, 0, 300, 300, 900},   // clear of the safe area
        {1500, 0, 100, 1500, 0},   // cut past the right edge: no width left
    };
    for (const SafeCase& c : cases) {
        orv::PlatformProfile profile;
        profile.safe_area = {c.inset, 0, 0, 0};
        orv::os().set_profile(profile);
        orv::Control parent;
        parent.set_position({c.parent_x, 0});
        auto* col = parent.add<orv::Control>("Column");
        col->set_position({c.column_x, 10});
        col->set_size({1200 - c.column_x, 500});  // right edge at 1200 in the parent
        Screen::fit_to_safe_area(col);
        const orv::Rect r = col->rect();
        EXPECT_FLOAT_EQ(r.pos.x, c.want_x) << c.inset << " " << c.parent_x << " " << c.column_x;
        EXPECT_FLOAT_EQ(r.size.x, c.want_width) << c.inset << " " << c.parent_x << " " << c.column_x;
        EXPECT_FLOAT_EQ(r.pos.y, 10.0f);
        EXPECT_FLOAT_EQ(r.size.y, 500.0f);
    }
    Screen::fit_to_safe_area(nullptr);
    orv::os().set_profile({});
    EXPECT_FLOAT_EQ(Screen::safe_left(), 0.0f);
}

}  // namespace
