/*
 * Exercises the on-screen stick: its size, where it is placed, when it is shown or hidden, and
 * that touches pass through it. Tests change the configuration before MakeStick builds the widget,
 * then either run whole scene frames or call the stick directly. Results are mostly read back as
 * screen pixels.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Services.hpp"
#include "engine/scene/Input.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Time.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/core/Configuration.hpp"
#include "tests/game/flight/FlightScene.hpp"
#include "tests/support/EngineReset.hpp"

namespace Skyvane::Testing {
namespace {

// A 1080x2000 screen under a canvas drawn for 1080x1920, so layout units are not pixels.
class StickViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Display::SetSize(1080, 2000);
        configuration = std::make_shared<Configuration>();
        Engine::Services::Register<Configuration>(configuration);
    }
    void TearDown() override { ResetEngine(); }  // the scene goes while the configuration it reads still stands
    // One scene frame: the clock advances first, then objects start and update, then routines run.
    // The start-up tests call it twice because the stick's delayed step shows only after the
    // second call.
    void Frame() {
        Engine::Time::BeginFrame(0.02f);
        auto& scenes = Engine::SceneManager::Instance();
        scenes.StartAndUpdate();
        scenes.RunRoutines();
        scenes.EndOfFrame();
    }
    bool Shown(const StickWidget& w) const { return w.stick->gameObject().activeSelf(); }

    std::shared_ptr<Configuration> configuration;
};

TEST_F(StickViewTest, DynamicStickHidesOneFrameAfterStartUp) {
    const StickWidget w = MakeStick();
    Frame();
    EXPECT_TRUE(Shown(w));
    Frame();
    EXPECT_FALSE(Shown(w));
}

TEST_F(StickViewTest, FixedStickIsSizedOneFrameAfterStartUpAndStays) {
    configuration->IsJoystickDynamic = false;
    const StickWidget w = MakeStick();
    // Taken before any frame runs, as the baseline showing that sizing changes the height alone.
    const float width = w.sliderRect->screenRect().width();
    Frame();
    Frame();
    EXPECT_TRUE(Shown(w));
    // JoystickSize 0.2 of the 2000 pixel screen height.
    EXPECT_NEAR(w.sliderRect->screenRect().height(), 400.0f, 1e-3f);
    EXPECT_NEAR(w.sliderRect->screenRect().width(), width, 1e-3f);
}

TEST_F(StickViewTest, ShowPlacesAndSizesAtTheTouchAndResetReturnsToTheLayout) {
    configuration->JoystickSize = 0.3f;
    const StickWidget w = MakeStick({100.0f, -500.0f});
    // The layout position is already stored here, before any frame has run.
    EXPECT_EQ(w.stick->defaultPos, glm::vec2(100.0f, -500.0f));
    w.stick->Hide();

    w.stick->Show({250.0f, 1200.0f});
    EXPECT_TRUE(Shown(w));
    // 0.3 * 2000 = 600 pixels, applied by Show itself without waiting for a frame.
    EXPECT_NEAR(w.sliderRect->screenRect().height(), 600.0f, 1e-3f);
    EXPECT_NEAR(w.stick->RectTransform->screenPosition().x, 250.0f, 1e-3f);
    EXPECT_NEAR(w.stick->RectTransform->screenPosition().y, 1200.0f, 1e-3f);

    w.stick->UpdateValue(-0.4f);
    EXPECT_FLOAT_EQ(w.slider->value, -0.4f);

    w.stick->ResetPosToDefault();
    // Compared in layout units, since the reset restores the anchored position, whereas Show was
    // given pixels.
    EXPECT_EQ(w.stick->RectTransform->anchoredPosition, glm::vec2(100.0f, -500.0f));
}

// The finger that steers lands on the stick itself; that must not count as a press on the UI.
TEST_F(StickViewTest, StickIsTransparentToThePointer) {
    const StickWidget w = MakeStick();
    // Centres the stick on the very point touched below, so a stick that caught pointers would be
    // hit.
    w.stick->Show({540.0f, 700.0f});
    EXPECT_FALSE(w.handle->raycastTarget);
    Engine::Input::BeginFrame();
    Engine::Input::FeedTouch(0, Engine::TouchPhase::Began, {540.0f, 700.0f});
    EXPECT_FALSE(Engine::EventSystem::IsPointerOverGameObject(0));
}

}  // namespace
}  // namespace Skyvane::Testing
