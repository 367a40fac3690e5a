#include <gtest/gtest.h>

#include "UiTestSupport.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/LayoutElement.hpp"
#include "engine/ui/UiLayout.hpp"
#include "engine/ui/VerticalLayoutGroup.hpp"

namespace Skyvane::Engine::Testing {
namespace {

using LayoutTest = UiTest;

void ExpectRect(const ScreenRect& r, glm::vec2 min, glm::vec2 max, const std::string& what) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f) << what;
    EXPECT_NEAR(r.min.y, min.y, 1e-3f) << what;
    EXPECT_NEAR(r.max.x, max.x, 1e-3f) << what;
    EXPECT_NEAR(r.max.y, max.y, 1e-3f) << what;
}

TEST_F(LayoutTest, AnchorsPivotAndScaleAtTwoScreenSizes) {
    Canvas& canvas = MakeCanvas();
    canvas.matchWidthOrHeight = 0;  // scale with the width
    // A bar along the top edge: stretched across with 40 units of margin, 200 high, hanging from the top.
    UiRect& bar = MakeRect(canvas.transform(), {0, -30}, {-80, 200}, "Bar");
    bar.anchorMin = {0, 1};
    bar.anchorMax = {1, 1};
    bar.pivot = {0.5f, 1};
    // A 100x50 child in the bar's bottom-right corner with its pivot at its own bottom-right.
    UiRect& badge = MakeRect(bar.transform(), {-10, 10}, {100, 50}, "Badge");
    badge.anchorMin = badge.anchorMax = {1, 0};
    badge.pivot = {1, 0};

    ExpectRect(bar.screenRect(), {40, 1690}, {1040, 1890}, "bar at 1080x1920");
    ExpectRect(badge.screenRect(), {930, 1700}, {1030, 1750}, "badge at 1080x1920");

    // Half the width: everything in layout units halves, the stretch follows the screen.
    Display::SetSize(540, 1200);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.5f);
    ExpectRect(bar.screenRect(), {20, 1085}, {520, 1185}, "bar at 540x1200");
    ExpectRect(badge.screenRect(), {465, 1090}, {515, 1115}, "badge at 540x1200");
}

TEST_F(LayoutTest, MatchHeightAndTransformScaleAroundThePivot) {
    Canvas& canvas = MakeCanvas();
    canvas.matchWidthOrHeight = 1;
    Display::SetSize(2160, 960);  // half the reference height: scale 0.5 whatever the width
    UiRect& box = MakeRect(canvas.transform(), {1080, 960}, {200, 100});
    ExpectRect(box.screenRect(), {490, 455}, {590, 505}, "scaled by the height");
    // A punch scale of 2 grows the box around its pivot and takes the children along.
    box.transform().SetLocalScale({2, 2, 1});
    UiRect& inner = MakeRect(box.transform(), {0, 0}, {20, 20});
    ExpectRect(box.screenRect(), {440, 430}, {640, 530}, "scaled box");
    ExpectRect(inner.screenRect(), {430, 420}, {450, 440}, "child of the scaled box");
    inner.SetScreenPosition({500, 500});
    EXPECT_NEAR(inner.screenPosition().x, 500, 1e-3f);
    EXPECT_NEAR(inner.screenPosition().y, 500, 1e-3f);
}

TEST_F(LayoutTest, VerticalGroupStacksWithSpacingPaddingAndControlledWidth) {
    Canvas& canvas = MakeCanvas();
    UiRect& holder = MakeRect(canvas.transform(), {540, 960}, {600, 1000}, "Holder");
    auto& group = holder.gameObject().AddComponent<VerticalLayoutGroup>();
    group.padding = {20, 30, 40, 0};  // left, right, top, bottom
    group.spacing = 10;
    group.childControlWidth = true;
    group.childForceExpandWidth = true;
    UiRect& a = MakeRect(holder.transform(), {0, 0}, {50, 100}, "A");
    UiRect& hidden = MakeRect(holder.transform(), {0, 0}, {50, 999}, "Hidden");
    UiRect& b = MakeRect(holder.transform(), {0, 0}, {50, 200}, "B");
    hidden.gameObject().SetActive(false);
    UiRect& ignored = MakeRect(holder.transform(), {7, 7}, {10, 10}, "Ignored");
    ignored.gameObject().AddComponent<LayoutElement>().ignoreLayout = true;
    UiLayout::Refresh();
    // Holder spans (240, 460)-(840, 1460); inner width 550 from x = 260, first child top at 1420.
    ExpectRect(a.screenRect(), {260, 1320}, {810, 1420}, "first row");
    ExpectRect(b.screenRect(), {260, 1110}, {810, 1310}, "second row after the spacing; the hidden one takes no room");
    ExpectRect(ignored.screenRect(), {242, 462}, {252, 472}, "ignored child keeps its own place");
}

TEST_F(LayoutTest, HorizontalGroupCentresAndGridFillsRows) {
    Canvas& canvas = MakeCanvas();
    UiRect& row = MakeRect(canvas.transform(), {540, 100}, {1000, 200}, "Row");
    auto& h = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    h.spacing = 20;
    h.childAlignment = UiAlignment::MiddleCenter;
    UiRect& left = MakeRect(row.transform(), {0, 0}, {100, 100});
    UiRect& right = MakeRect(row.transform(), {0, 0}, {200, 50});
    UiRect& grid = MakeRect(canvas.transform(), {540, 1000}, {700, 700}, "Grid");
    auto& g = grid.gameObject().AddComponent<GridLayoutGroup>();
    g.cellSize = {200, 200};
    g.spacing = {50, 50};
    std::vector<UiRect*> cells;
    for (int i = 0; i < 4; ++i) cells.push_back(&MakeRect(grid.transform(), {0, 0}, {1, 1}));
    UiLayout::Refresh();
    // 100 + 20 + 200 = 320 wide, centred in 1000 from x = 40: starts at 380; each centred vertically.
    ExpectRect(left.screenRect(), {380, 50}, {480, 150}, "left");
    ExpectRect(right.screenRect(), {500, 75}, {700, 125}, "right");
    // 700 wide fits 3 columns of 200 with 50 between (700); the fourth cell opens the second row.
    ExpectRect(cells[0]->screenRect(), {190, 1150}, {390, 1350}, "cell 0");
    ExpectRect(cells[2]->screenRect(), {690, 1150}, {890, 1350}, "cell 2");
    ExpectRect(cells[3]->screenRect(), {190, 900}, {390, 1100}, "cell 3");
}

}  // namespace
}  // namespace Skyvane::Engine::Testing
