#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TapTarget.hpp"
#include "engine/ui/Text.hpp"

namespace Skyvane::Engine::Testing {
namespace {

class EventSystemTest : public UiTest {
protected:
    // A button of 200x200 layout units centred at `center`, counting its clicks into `clicks` under `name`.
    Button& MakeButton(Transform& parent, glm::vec2 center, const std::string& name) {
        UiRect& rect = MakeRect(parent, center, {200, 200}, name);
        rect.gameObject().AddComponent<Image>();
        Button& button = rect.gameObject().AddComponent<Button>();
        button.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }
    std::vector<std::string> clicks;
};

TEST_F(EventSystemTest, ClickGoesToTheTopmostWidgetOnlyWhenReleasedOnIt) {
    Canvas& low = MakeCanvas(0, "Low");
    Canvas& high = MakeCanvas(5, "High");
    MakeButton(high.transform(), {500, 500}, "front");  // made first, but its canvas sorts higher
    MakeButton(low.transform(), {500, 500}, "back");
    MakeButton(low.transform(), {900, 500}, "earlier sibling");
    MakeButton(low.transform(), {900, 500}, "later sibling");  // drawn after, so on top

    Tap({500, 500});
    Tap({900, 500});
    EXPECT_EQ(clicks, (std::vector<std::string>{"front", "later sibling"}));

    // Pressed on one widget, released on another or on empty space: no click anywhere.
    clicks.clear();
    Touch(TouchPhase::Began, {500, 500});
    Touch(TouchPhase::Moved, {900, 500});
    Touch(TouchPhase::Ended, {900, 500});
    Touch(TouchPhase::Began, {900, 500});
    Touch(TouchPhase::Ended, {100, 1800});
    EXPECT_TRUE(clicks.empty());

    // A child without handlers passes the press to the button above it; a tap within one frame still clicks.
    Button& parent = MakeButton(low.transform(), {300, 1500}, "parent");
    UiRect& label = MakeRect(parent.transform(), {100, 100}, {50, 50}, "Label");
    label.gameObject().AddComponent<Text>().raycastTarget = true;
    Feed(TouchPhase::Began, {300, 1500});
    Feed(TouchPhase::Ended, {300, 1500});
    Frame();
    EXPECT_EQ(clicks, (std::vector<std::string>{"parent"}));
}

TEST_F(EventSystemTest, InactiveBlockedAndNonInteractableWidgetsDoNotClick) {
    Canvas& canvas = MakeCanvas();
    Button& back = MakeButton(canvas.transform(), {500, 500}, "back");
    Button& cover = MakeButton(canvas.transform(), {500, 500}, "cover");
    auto& group = cover.gameObject().AddComponent<CanvasGroup>();

    group.blocksRaycasts = false;  // presses fall through to what lies beneath
    Tap({500, 500});
    group.blocksRaycasts = true;
    group.interactable = false;    // hit, but the button refuses
    Tap({500, 500});
    group.interactable = true;
    cover.gameObject().SetActive(false);
    Tap({500, 500});
    back.interactable = false;
    Tap({500, 500});
    EXPECT_EQ(clicks, (std::vector<std::string>{"back", "back"}));
}

TEST_F(EventSystemTest, PointerOverUiForTouchesAndTheMouse) {
    Canvas& canvas = MakeCanvas();
    MakeButton(canvas.transform(), {540, 300}, "menu");
    UiRect& decoration = MakeRect(canvas.transform(), {540, 1000}, {400, 400});
    decoration.gameObject().AddComponent<Image>().raycastTarget = false;

    Feed(TouchPhase::Began, {540, 300}, 0);
    Feed(TouchPhase::Began, {540, 1000}, 3);  // the second finger down gets id 1
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(0));
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject()) << "the pointer is the first finger";
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(1)) << "graphics that are not raycast targets do not count";
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(7)) << "no such finger";
    Touch(TouchPhase::Ended, {540, 300}, 0);
    Frame();
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject()) << "a lifted finger leaves no pointer behind";
    // A desktop mouse hovering over a panel is over the UI; over nothing it is not.
    UiRect& panel = MakeRect(canvas.transform(), {540, 960}, {1080, 1920});
    panel.gameObject().AddComponent<Image>();
    Frame();
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    fingers.Hover({10, 10});
    Frame();
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    panel.gameObject().SetActive(false);
    Frame();
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

TEST_F(EventSystemTest, OneTapIsOneClickWhetherFingerOrMouse) {
    Canvas& canvas = MakeCanvas();
    MakeButton(canvas.transform(), {540, 300}, "button");
    Tap({540, 300});
    EXPECT_EQ(clicks, (std::vector<std::string>{"button"})) << "finger 0 is also the primary button, not a second pointer";

    // The desktop mouse is a finger of its own device.
    clicks.clear();
    fingers.Down(FingerTracker::Mouse, {540, 300});
    Frame();
    fingers.Up(FingerTracker::Mouse, {545, 305});
    Frame();
    EXPECT_EQ(clicks, (std::vector<std::string>{"button"}));

    // A mouse click while a finger touches is not a second pointer.
    clicks.clear();
    Touch(TouchPhase::Began, {100, 1800});
    fingers.Down(FingerTracker::Mouse, {540, 300});
    Frame();
    fingers.Up(FingerTracker::Mouse, {540, 300});
    Touch(TouchPhase::Ended, {100, 1800});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(EventSystemTest, ATapThatClosesItsButtonStillCountsAsOverTheUiInThatFrame) {
    Canvas& canvas = MakeCanvas();
    Button& close = MakeButton(canvas.transform(), {540, 300}, "close");
    close.AddListener([&] { close.gameObject().SetActive(false); });
    // Press and release in one frame, as a quick tap on a busy phone arrives.
    Feed(TouchPhase::Began, {540, 300});
    Feed(TouchPhase::Ended, {540, 300});
    Time::BeginFrame(1.0f / 60.0f);
    EventSystem::Process();
    ASSERT_FALSE(close.gameObject().activeSelf());
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(0)) << "game code in this frame must not take the tap as its own";
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    SceneManager::Instance().StartAndUpdate();
    Input::BeginFrame();
    Time::BeginFrame(1.0f / 60.0f);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(0));
}

TEST_F(EventSystemTest, TapTargetsCatchTheWholeScreen) {
    Canvas& canvas = MakeCanvas();
    MakeButton(canvas.transform(), {540, 300}, "button");
    UiRect& area = MakeRect(canvas.transform(), {0, 0}, {0, 0}, "Tap area");
    area.anchorMin = {0, 0};
    area.anchorMax = {1, 1};
    int taps = 0;
    area.gameObject().AddComponent<TapTarget>().AddListener([&] { ++taps; });

    Tap({540, 300});
    EXPECT_EQ(taps, 1) << "the tap area lies above the button";
    EXPECT_TRUE(clicks.empty());
    Tap({20, 1900});
    EXPECT_EQ(taps, 2);
}

}  // namespace
}  // namespace Skyvane::Engine::Testing
