/*
 * Drives a slider, a toggle and a dropdown with simulated touches and checks their state, their
 * visuals and what their listeners hear. Touch and Tap feed the finger tracker and then run a
 * frame, in which the event system handles the contact before the scene updates. Starting values
 * are set by the calls that do not notify, and before a listener is added, so each recorded list
 * holds only changes made by the test's own steps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.hpp"
#include "engine/ui/Dropdown.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"

namespace Skyvane::Engine::Testing {
namespace {

using WidgetTest = UiTest;

// Keeps plain pointers to components that live on scene objects; the fixture does not own them.
class SliderTest : public UiTest {
protected:
    // A 600x60 horizontal slider from x = 240 to 840 at y = 1000, with a fill and a handle inside a full-size track.
    void SetUp() override {
        // Sets the 1080x1920 screen first, on which layout units and touch positions are the same
        // numbers.
        UiTest::SetUp();
        Canvas& canvas = MakeCanvas();
        UiRect& root = MakeRect(canvas.transform(), {540, 1000}, {600, 60}, "Slider");
        root.gameObject().AddComponent<Image>();
        UiRect& track = MakeRect(root.transform(), {0, 0}, {0, 0}, "Track");
        track.anchorMin = {0, 0};
        track.anchorMax = {1, 1};
        fill = &MakeRect(track.transform(), {0, 0}, {0, 0}, "Fill");
        fill->anchorMin = {0, 0};
        // Full height but no width: the slider shows its value by moving anchorMax.x between 0 and
        // 1.
        fill->anchorMax = {0, 1};
        // The handle keeps its 40x40 size, and the slider moves only its anchor along the track.
        handle = &MakeRect(track.transform(), {0, 0}, {40, 40}, "Handle");
        slider = &root.gameObject().AddComponent<Slider>();
        slider->fillRect = Ref<UiRect>(fill);
        slider->handleRect = Ref<UiRect>(handle);
    }
    Slider* slider = nullptr;
    UiRect* fill = nullptr;
    UiRect* handle = nullptr;
};

TEST_F(SliderTest, PressAndDragSetTheValueAlongTheTrack) {
    Slider& slider = *this->slider;
    slider.minValue = 10;
    slider.maxValue = 20;
    // Comes after the range is set, so 10 is already the minimum.
    slider.SetValueWithoutNotify(10);
    std::vector<float> seen;
    slider.AddListener([&](float v) { seen.push_back(v); });

    // (390 - 240) / 600 = 0.25 of the way, and 10 + 0.25 * 10 = 12.5.
    Touch(TouchPhase::Began, {390, 1000});  // a quarter along
    EXPECT_FLOAT_EQ(slider.value, 12.5f);
    // Only x counts on a horizontal slider; the 10 units upwards change nothing.
    Touch(TouchPhase::Moved, {690, 1010});  // three quarters
    EXPECT_FLOAT_EQ(slider.value, 17.5f);
    Touch(TouchPhase::Moved, {2000, 1010});  // past the end: clamped
    EXPECT_FLOAT_EQ(slider.value, 20.0f);
    Touch(TouchPhase::Ended, {2000, 1010});
    // Lifting the finger where it last moved adds no fourth notice.
    EXPECT_EQ(seen, (std::vector<float>{12.5f, 17.5f, 20.0f}));
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 1.0f);
    EXPECT_FLOAT_EQ(handle->anchorMin.x, 1.0f);

    slider.wholeNumbers = true;
    // (456 - 240) / 600 = 0.36, which is 13.6 before rounding. The fill follows the rounded value:
    // (14 - 10) / 10 = 0.4.
    Touch(TouchPhase::Began, {456, 1000});  // 13.6 rounds to 14
    Touch(TouchPhase::Ended, {456, 1000});
    EXPECT_FLOAT_EQ(slider.value, 14.0f);
    EXPECT_NEAR(fill->anchorMax.x, 0.4f, 1e-6f);

    // Values outside the range (a configured one, say) are clamped; setting the same value again notifies nobody.
    slider.wholeNumbers = false;
    seen.clear();
    // The first call moves 14 to the clamped 20 and notifies; the second clamps to 20 again and
    // finds no change.
    slider.SetValue(99);
    slider.SetValue(99);
    EXPECT_EQ(seen, (std::vector<float>{20.0f}));
    slider.interactable = false;
    // This press would give 12.5 if the slider still took input.
    Touch(TouchPhase::Began, {390, 1000});
    EXPECT_FLOAT_EQ(slider.value, 20.0f);
}

TEST_F(WidgetTest, ToggleFlipsOnClickAndShowsItsGraphic) {
    Canvas& canvas = MakeCanvas();
    UiRect& rect = MakeRect(canvas.transform(), {200, 200}, {150, 150});
    rect.gameObject().AddComponent<Image>();
    UiRect& mark = MakeRect(rect.transform(), {75, 75}, {100, 100}, "Check");
    Image& check = mark.gameObject().AddComponent<Image>();
    Toggle& toggle = rect.gameObject().AddComponent<Toggle>();
    toggle.graphic = Ref<Graphic>(&check);
    toggle.SetIsOnWithoutNotify(false);
    std::vector<bool> seen;
    toggle.AddListener([&](bool on) { seen.push_back(on); });
    // The graphic follows the silent setter at once, with no frame in between.
    EXPECT_FALSE(check.enabled());
    Tap({200, 200});
    EXPECT_TRUE(toggle.isOn);
    EXPECT_TRUE(check.enabled());
    // The check mark is now visible and covers this point, and the tap still reaches the toggle.
    Tap({200, 200});
    toggle.SetIsOn(false);  // no change: no notice
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(WidgetTest, DropdownOpensAListAndAChoiceClosesIt) {
    Canvas& canvas = MakeCanvas();
    UiRect& rect = MakeRect(canvas.transform(), {540, 1500}, {600, 120});
    rect.gameObject().AddComponent<Image>();
    UiRect& captionRect = MakeRect(rect.transform(), {300, 60}, {560, 100}, "Caption");
    Text& caption = captionRect.gameObject().AddComponent<Text>();
    Dropdown& dropdown = rect.gameObject().AddComponent<Dropdown>();
    dropdown.captionText = Ref<Text>(&caption);
    dropdown.itemHeight = 100;
    dropdown.ClearOptions();
    dropdown.AddOptions({"Tap", "Meditative", "Joystick"});
    dropdown.SetValueWithoutNotify(0);
    EXPECT_EQ(caption.text, "Tap");
    std::vector<int> seen;
    dropdown.AddListener([&](int v) { seen.push_back(v); });

    Tap({540, 1500});
    ASSERT_TRUE(dropdown.isExpanded());
    // Items hang below the dropdown (bottom edge at y = 1440), 100 high each: the third is centred at y = 1190.
    Tap({540, 1190});
    EXPECT_FALSE(dropdown.isExpanded());
    EXPECT_EQ(dropdown.value, 2);
    EXPECT_EQ(caption.text, "Joystick");

    // A tap beside the list closes it without a choice.
    Tap({540, 1500});
    // Without this the next check would also pass on a list that never opened.
    ASSERT_TRUE(dropdown.isExpanded());
    Tap({100, 200});
    EXPECT_FALSE(dropdown.isExpanded());
    // Opening the list and dismissing it are not choices, so only the pick of the third item is
    // heard.
    EXPECT_EQ(seen, (std::vector<int>{2}));
}

}  // namespace
}  // namespace Skyvane::Engine::Testing
