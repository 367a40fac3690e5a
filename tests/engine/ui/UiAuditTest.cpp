// The fit of widgets to a screen: how each match mode scales the reference layout, SafeArea keeping content
// out of the notch while backdrops still reach the edges, and UiAudit naming each kind of misfit.
#include <gtest/gtest.h>

#include <algorithm>

#include "UiTestSupport.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/SafeArea.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiAudit.hpp"

namespace Skyvane::Engine::Testing {
namespace {

// Adds two helpers to the shared UI fixture, whose SetUp puts the screen back to 1080x1920 before
// each test. The tests read scale factors, rectangles and audit results straight after building
// the widgets, without running a frame.
class UiAuditTest : public UiTest {
protected:
    // Starts from a zero-sized rectangle and spreads its anchors to the parent's opposite corners.
    // Because sizeDelta and anchoredPosition stay zero, no margin is left on any side.
    UiRect& Stretch(Transform& parent, const std::string& name) {
        UiRect& rect = MakeRect(parent, {0, 0}, {0, 0}, name);
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        return rect;
    }
    // Matches part of a message, so a test fixes the widget's path and the kind of misfit but not
    // the details around them.
    static bool Reports(const std::vector<std::string>& problems, const std::string& part) {
        return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(part) != std::string::npos; });
    }
};

// Expand takes the smaller of width / 1080 and height / 1920, so neither side of the reference is
// cut off: 1536x2048 gives 1.422 and 1.067, and the scale is 1.067.
TEST_F(UiAuditTest, ExpandKeepsTheWholeReferenceOnEveryShape) {
    Canvas& canvas = MakeCanvas();
    canvas.screenMatchMode = ScreenMatchMode::Expand;
    struct Case { int w, h; float scale; };
    for (const Case& c : {Case{1080, 2520, 1.0f}, Case{824, 1830, 824.0f / 1080.0f}, Case{1536, 2048, 2048.0f / 1920.0f},
                          Case{1280, 720, 0.375f}}) {
        Display::SetSize(c.w, c.h);
        EXPECT_FLOAT_EQ(canvas.scaleFactor(), c.scale) << c.w << "x" << c.h;
    }
    // Shrink takes the larger ratio instead: 1080x2520 gives 1 and 1.3125, so the height fits and
    // the reference is wider than the screen.
    canvas.screenMatchMode = ScreenMatchMode::Shrink;
    Display::SetSize(1080, 2520);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2520.0f / 1920.0f);
}

TEST_F(UiAuditTest, SafeAreaInsetsContentButLetsBackdropsReachTheEdges) {
    Display::SetSize(1080, 2340);
    // The fourth inset is the top one: it alone lowers the bar, to 2340 - 100 = 2240.
    Display::SetSafeInsets({0, 48, 0, 100});
    Canvas& canvas = MakeCanvas();
    canvas.screenMatchMode = ScreenMatchMode::Expand;
    UiRect& screen = Stretch(canvas.transform(), "Screen");
    screen.gameObject().AddComponent<SafeArea>();
    UiRect& backdrop = Stretch(screen.transform(), "Backdrop");
    UiRect& bar = MakeRect(screen.transform(), {0, 0}, {1000, 130}, "TopBar");
    // Both anchors on the parent's top centre, with the pivot on the bar's own top edge, make an
    // anchored position of zero mean "touching the top".
    bar.anchorMin = bar.anchorMax = {0.5f, 1.0f};
    bar.pivot = {0.5f, 1.0f};
    EXPECT_EQ(backdrop.screenRect(), (ScreenRect{{0, 0}, {1080, 2340}}));
    EXPECT_FLOAT_EQ(bar.screenRect().max.y, 2240.0f);  // hangs from the safe area's top, below the notch
    EXPECT_FLOAT_EQ(bar.screenRect().center().x, 540.0f);
}

// Screen has no SafeArea here, so children sit at plain screen positions and can reach into the
// top 100 units.
TEST_F(UiAuditTest, NamesWidgetsOffTheScreenInTheNotchOffTheirPanelAndOverlapping) {
    Display::SetSafeInsets({0, 0, 0, 100});
    Canvas& canvas = MakeCanvas();
    UiRect& screen = Stretch(canvas.transform(), "Screen");
    Stretch(screen.transform(), "Backdrop").gameObject().AddComponent<Image>();
    // Spans x = 1000 to 1200 on a screen 1080 wide.
    MakeRect(screen.transform(), {1100, 900}, {200, 200}, "OffRight").gameObject().AddComponent<Image>();
    // Spans y = 1820 to 1900: still on the screen, but above the safe area's top at 1820.
    MakeRect(screen.transform(), {540, 1860}, {300, 80}, "InTheNotch").gameObject().AddComponent<Image>();
    UiRect& panel = MakeRect(screen.transform(), {540, 500}, {300, 200}, "Pill");
    panel.gameObject().AddComponent<Image>();
    // Centred on the pill but 900 wide, from x = 90 to 990, while the pill covers only 390 to 690.
    UiRect& label = MakeRect(panel.transform(), {150, 100}, {900, 100}, "Label");
    Text& text = label.gameObject().AddComponent<Text>();
    text.text = "A caption far too long for its pill";
    text.fontSize = 36;
    text.wrap = false;
    text.alignment = UiAlignment::MiddleCenter;
    MakeRect(screen.transform(), {300, 1200}, {300, 160}, "Play").gameObject().AddComponent<Button>();
    // Quit starts at x = 350 and Play ends at 450, so the two buttons share a strip 100 wide.
    MakeRect(screen.transform(), {500, 1200}, {300, 160}, "Quit").gameObject().AddComponent<Button>();
    // Decorations may overlap each other, and a backdrop lies under everything.
    MakeRect(screen.transform(), {800, 1500}, {200, 200}, "Glow").gameObject().AddComponent<Image>();
    MakeRect(screen.transform(), {850, 1500}, {200, 200}, "Egg").gameObject().AddComponent<Image>();

    const std::vector<std::string> problems = UiAudit::Check();
    EXPECT_TRUE(Reports(problems, "Canvas/Screen/OffRight leaves the screen")) << ::testing::PrintToString(problems);
    EXPECT_TRUE(Reports(problems, "Canvas/Screen/InTheNotch leaves the safe area")) << ::testing::PrintToString(problems);
    EXPECT_TRUE(Reports(problems, "Canvas/Screen/Pill/Label runs off Pill")) << ::testing::PrintToString(problems);
    EXPECT_TRUE(Reports(problems, "Canvas/Screen/Play overlaps Quit")) << ::testing::PrintToString(problems);
    // Glow and Egg share x = 750 to 900, yet neither may appear, not even as the second name in an
    // overlap message.
    EXPECT_FALSE(Reports(problems, "Glow")) << ::testing::PrintToString(problems);
    EXPECT_FALSE(Reports(problems, "Backdrop")) << ::testing::PrintToString(problems);
    // The exact count also rules out a second report for one widget, such as OffRight being named
    // for the safe area too.
    EXPECT_EQ(problems.size(), 4u) << ::testing::PrintToString(problems);
}

}  // namespace
}  // namespace Skyvane::Engine::Testing
