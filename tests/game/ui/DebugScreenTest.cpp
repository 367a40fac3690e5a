/*
 * Checks the tuning screen against the configuration in both directions: rows show the configured
 * values, and moving a slider, dropdown or toggle writes back to it. The fixture fills in the
 * configuration before it shows the screen, because the rows take their values when they are
 * built. A row passes changes on only after it has started, so frames must run between building
 * rows and using them. Changing the control scheme destroys all rows and builds new ones, so tests
 * fetch rows from the spawned list again instead of keeping references.
 */
#include <gtest/gtest.h>

#include "engine/assets/SceneLoader.hpp"
#include "engine/render/NullRenderer.hpp"
#include "game/ui/DebugScreenOpener.hpp"
#include "game/ui/ExposedDropdownMenu.hpp"
#include "game/ui/ExposedToggleButton.hpp"
#include "game/ui/ExposedValueSlider.hpp"
#include "tests/game/ui/ScreenFixture.hpp"

namespace Skyvane::Testing {
namespace {

// Row 0 is the scheme dropdown, rows 1 to 6 are sliders and row 7 is the joystick mode toggle. The
// two schemes get different numbers, so a row that shows the wrong scheme is noticed.
class DebugScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Gravity and the fall limit are stored as negative numbers, while the screen shows them
        // without the sign.
        configuration->TapConfig->Gravity = -9.81f;
        configuration->TapConfig->maxFreeFallSpeed = -20.0f;
        configuration->TapConfig->VerticalUpSpeed = 12.0f;
        configuration->JoystickConfig->Gravity = -3.5f;
        configuration->JoystickConfig->maxFreeFallSpeed = -7.0f;
        configuration->JoystickConfig->VerticalUpSpeed = 21.0f;
        configuration->JoystickConfig->VerticalDownSpeed = 22.0f;
        configuration->BirdSpeed = 14.0f;
        configuration->JoystickSize = 0.25f;
        ui = &LoadUI();
        debug = ui->DebugScreen.get();
        debug->Show(true);
        Frames(3);  // the screen starts and its rows start
    }
    // Valid for rows 1 to 6 only, since the dropdown and the toggle have no slider component to
    // dereference. The row is looked up on each call, so it also works after a rebuild.
    ExposedValueSlider& SliderRow(size_t i) { return *debug->spawned.at(i)->GetComponent<ExposedValueSlider>(); }
    UI* ui = nullptr;
    DebugScreen* debug = nullptr;
};

TEST_F(DebugScreenTest, EightRowsShowTheTuningWithGravityAsMagnitudes) {
    ASSERT_EQ(debug->spawned.size(), 8u);
    auto* scheme = debug->spawned[0]->GetComponent<ExposedDropdownMenu>();
    ASSERT_NE(scheme, nullptr);
    EXPECT_EQ(scheme->Dropdown->options, (std::vector<std::string>{"Tap", "Meditative", "Joystick"}));
    EXPECT_EQ(scheme->Dropdown->value, 0);
    // Numbers appear without trailing zeros, as in 14 and 0.25. SetUp does not set
    // VerticalDownSpeed for the Tap scheme, so 10 is the value the configuration already had.
    const std::vector<std::pair<std::string, std::string>> sliders{
        {"BirdSpeed", "14"},        {"Gravity", "9.81"},         {"maxFreeFallSpeed", "20"},
        {"VerticalUpSpeed", "12"},  {"VerticalDownSpeed", "10"}, {"JoystickSize", "0.25"}};
    for (size_t i = 0; i < sliders.size(); ++i) {
        // The sliders start at row 1, after the dropdown.
        ExposedValueSlider& row = SliderRow(i + 1);
        EXPECT_EQ(row.NameLabel->text, sliders[i].first);
        EXPECT_EQ(row.ValueLabel->text, sliders[i].second) << sliders[i].first;
    }
    auto* dynamic = debug->spawned[7]->GetComponent<ExposedToggleButton>();
    ASSERT_NE(dynamic, nullptr);
    EXPECT_EQ(dynamic->Label->text, "IsJoystickDynamic");
    EXPECT_TRUE(dynamic->Toggle->isOn);
    // The rows stack in the holder in creation order.
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(&debug->Holder->GetChild(static_cast<int>(i)).gameObject(), debug->spawned[i].get());
    // Building the rows changed nothing.
    EXPECT_FLOAT_EQ(configuration->TapConfig->Gravity, -9.81f);
}

TEST_F(DebugScreenTest, TheStatusLineFollowsTheRenderScale) {
    ASSERT_TRUE(debug->RenderStatus);
    EXPECT_EQ(debug->RenderStatus->text, "Render scale: no renderer");
    Engine::NullRenderer renderer;
    platform.shownRenderer = &renderer;
    renderer.SetRenderScale(0.75f);
    // The status text is refreshed by the frame update, so a frame has to pass after each change
    // to the renderer.
    Frames(1);
    EXPECT_EQ(debug->RenderStatus->text, "Render scale 75% (fixed)");
    renderer.SetDynamicResolution(true);
    renderer.SetRenderScale(0.5f);
    // The flag is set again after the scale, so it is on in the next frame whatever SetRenderScale
    // did to it.
    renderer.SetDynamicResolution(true);
    Frames(1);
    EXPECT_EQ(debug->RenderStatus->text, "Render scale 50% (follows the frame time)");
    // The renderer is a local variable, so the platform must let go of it before the test ends.
    platform.shownRenderer = nullptr;
}

TEST_F(DebugScreenTest, MovingSlidersStoresValuesWithTheDownwardSign) {
    // The slider works with the magnitude and the sign is added on storing: 5 becomes -5. The
    // label follows at once, without a frame.
    SliderRow(2).Slider->SetValue(5.0f);
    EXPECT_FLOAT_EQ(configuration->TapConfig->Gravity, -5.0f);
    EXPECT_EQ(SliderRow(2).ValueLabel->text, "5");
    SliderRow(3).Slider->SetValue(30.0f);
    EXPECT_FLOAT_EQ(configuration->TapConfig->maxFreeFallSpeed, -30.0f);
    // The joystick size has no direction, so it is stored just as the slider gives it.
    SliderRow(6).Slider->SetValue(0.35f);
    EXPECT_FLOAT_EQ(configuration->JoystickSize, 0.35f);
    EXPECT_EQ(SliderRow(6).ValueLabel->text, "0.35");
    SliderRow(1).Slider->SetValue(25.0f);
    EXPECT_FLOAT_EQ(configuration->BirdSpeed, 25.0f);
}

TEST_F(DebugScreenTest, ChangingTheSchemeRebuildsTheRowsForTheNewScheme) {
    // A copy of the references, because the spawned list is refilled during the change and the old
    // rows must still be asked whether they live.
    std::vector<Engine::Ref<Engine::GameObject>> old = debug->spawned;
    // Option 2 is "Joystick" in the dropdown's list. Setting it triggers the whole rebuild within
    // this call.
    debug->spawned[0]->GetComponent<ExposedDropdownMenu>()->Dropdown->SetValue(2);
    EXPECT_EQ(configuration->controlType, ControlType::Joystick);
    ASSERT_EQ(debug->spawned.size(), 8u);
    for (const auto& row : old) EXPECT_FALSE(row.alive());
    // Eight children and not sixteen: the old rows have left the holder before any frame runs.
    EXPECT_EQ(debug->Holder->childCount(), 8);
    EXPECT_EQ(debug->spawned[0]->GetComponent<ExposedDropdownMenu>()->Dropdown->value, 2);
    EXPECT_EQ(SliderRow(2).ValueLabel->text, "3.5");
    EXPECT_EQ(SliderRow(3).ValueLabel->text, "7");
    EXPECT_EQ(SliderRow(4).ValueLabel->text, "21");
    EXPECT_EQ(SliderRow(5).ValueLabel->text, "22");
    Frames(2);  // the new rows start; now they edit the joystick scheme
    SliderRow(2).Slider->SetValue(4.0f);
    EXPECT_FLOAT_EQ(configuration->JoystickConfig->Gravity, -4.0f);
    // The edit must reach the chosen scheme only, so the Tap gravity keeps its value from SetUp.
    EXPECT_FLOAT_EQ(configuration->TapConfig->Gravity, -9.81f);
}

TEST_F(DebugScreenTest, ATapOnTheJoystickModeToggleFlipsItOnce) {
    auto* row = debug->spawned[7]->GetComponent<ExposedToggleButton>();
    ASSERT_TRUE(configuration->IsJoystickDynamic);
    // The tap goes through the touch input instead of setting the toggle directly. If one tap were
    // handled twice, the toggle would end up where it began.
    TapOn(row->Toggle->gameObject());
    EXPECT_FALSE(row->Toggle->isOn);
    EXPECT_FALSE(configuration->IsJoystickDynamic);
    TapOn(row->Toggle->gameObject());
    EXPECT_TRUE(configuration->IsJoystickDynamic);
}

TEST_F(DebugScreenTest, ARowThatHasNotStartedCallsNothing) {
    int calls = 0;
    auto& row = Engine::SceneLoader::Instantiate<ExposedValueSlider>(debug->ExposedValueSlider, debug->Holder.get());
    // The arguments are the name, the lower and upper bounds, the starting value and the function
    // to call on a change.
    row.Init("Fresh", 0, 10, 3, [&](float) { ++calls; });
    // Before its start the row moves its slider without calling back, so setting up a row cannot
    // write to the configuration.
    row.Slider->SetValue(4.0f);
    EXPECT_EQ(calls, 0);
    Frames(1);
    row.Slider->SetValue(5.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(DebugScreenTest, AValueOutsideTheRangeIsShownAsConfigured) {
    configuration->BirdSpeed = 80.0f;
    // The rows do not watch the configuration, so they are cleared and built again to pick up the
    // 80.
    debug->Clear();
    debug->SetUp(*configuration);
    EXPECT_EQ(SliderRow(1).ValueLabel->text, "80");
    // The slider stops at its upper bound of 50 while the label shows the true 80. The cut value
    // must not be written back, as the next check shows.
    EXPECT_FLOAT_EQ(SliderRow(1).Slider->value, 50.0f);
    EXPECT_FLOAT_EQ(configuration->BirdSpeed, 80.0f);
}

TEST_F(DebugScreenTest, JoystickModeOffPutsTheStickBackAndHidingKeepsTheRows) {
    // Any place other than the default will do, so that the move back can be seen.
    ui->Stick->RectTransform->anchoredPosition = {123.0f, 45.0f};
    debug->spawned[7]->GetComponent<ExposedToggleButton>()->Toggle->SetIsOn(false);
    EXPECT_FALSE(configuration->IsJoystickDynamic);
    EXPECT_EQ(ui->Stick->RectTransform->anchoredPosition, ui->Stick->defaultPos);

    std::vector<Engine::Ref<Engine::GameObject>> rows = debug->spawned;
    TapOn(debug->CloseButton->gameObject());
    EXPECT_FALSE(debug->gameObject().activeSelf());
    debug->Show(true);
    Frames(2);
    // The same references after reopening mean that hiding and showing does not rebuild the rows.
    EXPECT_EQ(debug->spawned, rows);
    EXPECT_FALSE(debug->spawned[7]->GetComponent<ExposedToggleButton>()->Toggle->isOn);
}

TEST_F(DebugScreenTest, TestersOpenItWithF1OrAThreeFingerHoldInDevelopmentBuildsOnly) {
    // SetUp leaves the screen open, so it is hidden first to see whether the key opens it.
    debug->Show(false);
    // Queued actions are carried out when the next frame runs, so the key press needs the Frames
    // call below.
    platform.next.push_back([this] { platform.fingers().Key("f1", true); });
    Frames(1);
    // Compared with Enabled() and not with true, so the test holds in both kinds of build: where
    // the opener is off, the screen must stay hidden.
    EXPECT_EQ(debug->gameObject().activeSelf(), DebugScreenOpener::Enabled());
    platform.next.push_back([this] { platform.fingers().Key("f1", false); });
    Frames(1);
    debug->Show(false);

    for (int finger = 0; finger < 3; ++finger) Touch(Engine::TouchPhase::Began, {300.0f + 200.0f * finger, 900.0f}, finger);
    Frames(30);  // half a second: not yet
    EXPECT_FALSE(debug->gameObject().activeSelf());
    // With the 30 frames before, the fingers have now been down for 62 frames, a little over a
    // second.
    Frames(32);
    EXPECT_EQ(debug->gameObject().activeSelf(), DebugScreenOpener::Enabled());
}

}  // namespace
}  // namespace Skyvane::Testing
