#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Services.hpp"
#include "engine/ecs/Systems.hpp"
#include "engine/scene/Input.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/GameData.hpp"
#include "game/flight/JoystickInput.hpp"
#include "game/flight/JoystickSystem.hpp"
#include "tests/game/flight/FlightScene.hpp"
#include "tests/support/EngineReset.hpp"

namespace Skyvane::Testing {
namespace {

using Engine::Input;
using Engine::TouchPhase;

// A 1080x2000 screen with JoystickSize 0.2: the widget is 400 pixels high, full deflection 200 pixels away.
class JoystickSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Display::SetSize(1080, 2000);
        configuration = std::make_shared<Configuration>();
        Engine::Services::Register<Configuration>(configuration);
        widget = MakeStick();
        systems.Add(std::make_unique<JoystickSystem>())
            .Inject(configuration.get())
            .Inject(joystick)
            .Inject(widget.ui)
            .Inject(&data);
        systems.Init();
        data.State = GameState::Fly;
    }
    void TearDown() override {
        systems.Destroy();
        ResetEngine();  // the scene goes while the fixture it points into still stands
    }
    // One frame with finger 0 reporting `phase` at `pos` (no report: the touch stays or is gone).
    void Touch(TouchPhase phase, glm::vec2 pos) {
        Input::BeginFrame();
        Input::FeedTouch(0, phase, pos);
        systems.Run();
    }
    void NoReport() {
        Input::BeginFrame();
        systems.Run();
    }
    bool StickShown() const { return widget.stick->gameObject().activeSelf(); }

    std::shared_ptr<Configuration> configuration;
    std::shared_ptr<JoystickInput> joystick = std::make_shared<JoystickInput>();
    GameData data;
    StickWidget widget;
    Engine::Ecs::World world;
    Engine::Ecs::Systems systems{world};
};

TEST_F(JoystickSystemTest, DynamicJoystickAnchorsAtTheFingerAndMeasuresVerticalDistance) {
    struct Case {
        glm::vec2 finger;
        float input;
    };
    const Case cases[] = {
        {{500.0f, 900.0f}, 0.5f},   // 100 pixels above the anchor
        {{500.0f, 1000.0f}, 1.0f},  // 200: full climb
        {{500.0f, 1300.0f}, 1.0f},  // beyond: clamped
        {{500.0f, 550.0f}, -1.0f},  // 250 below: clamped full dive
        {{500.0f, 750.0f}, -0.25f},
        {{100.0f, 800.0f}, 0.0f},   // sideways motion does not count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "finger y " << c.finger.y);
        Touch(TouchPhase::Began, {500.0f, 800.0f});
        EXPECT_EQ(joystick->anchorPoint, glm::vec2(500.0f, 800.0f));
        EXPECT_TRUE(joystick->isAnchorSet);
        EXPECT_TRUE(StickShown());
        EXPECT_NEAR(widget.stick->RectTransform->screenPosition().x, 500.0f, 1e-3f);
        EXPECT_NEAR(widget.stick->RectTransform->screenPosition().y, 800.0f, 1e-3f);
        EXPECT_NEAR(widget.sliderRect->screenRect().height(), 400.0f, 1e-3f);

        Touch(TouchPhase::Moved, c.finger);
        EXPECT_FLOAT_EQ(joystick->input, c.input);
        EXPECT_FLOAT_EQ(widget.slider->value, c.input);

        Touch(TouchPhase::Ended, c.finger);
        EXPECT_EQ(joystick->input, 0.0f);
        EXPECT_FALSE(joystick->isAnchorSet);
        EXPECT_FALSE(StickShown());
    }
}

TEST_F(JoystickSystemTest, FixedJoystickAnchorsAtTheWidgetWhereverTheFingerLands) {
    configuration->IsJoystickDynamic = false;
    const glm::vec2 widgetAt = widget.stick->RectTransform->screenPosition();

    Touch(TouchPhase::Began, {900.0f, 1700.0f});
    EXPECT_EQ(joystick->anchorPoint, widgetAt);
    EXPECT_EQ(widget.stick->RectTransform->screenPosition(), widgetAt);  // not moved to the finger

    Touch(TouchPhase::Moved, {900.0f, 1710.0f});  // far above the widget: full climb on the first move
    EXPECT_EQ(joystick->input, 1.0f);

    Touch(TouchPhase::Moved, {900.0f, widgetAt.y - 40.0f});
    EXPECT_FLOAT_EQ(joystick->input, -0.2f);

    Touch(TouchPhase::Ended, {900.0f, widgetAt.y - 40.0f});
    EXPECT_EQ(joystick->input, 0.0f);
    EXPECT_TRUE(StickShown());  // a fixed joystick is never hidden by touches
}

TEST_F(JoystickSystemTest, StillAndCanceledTouchesKeepTheDeflection) {
    Touch(TouchPhase::Began, {500.0f, 800.0f});
    Touch(TouchPhase::Moved, {500.0f, 900.0f});
    ASSERT_FLOAT_EQ(joystick->input, 0.5f);

    NoReport();  // the finger rests: Stationary
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_FLOAT_EQ(joystick->input, 0.5f);

    Touch(TouchPhase::Canceled, {500.0f, 900.0f});
    EXPECT_FLOAT_EQ(joystick->input, 0.5f);
    EXPECT_TRUE(StickShown());

    NoReport();  // the canceled touch is gone: no touch, nothing changes
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FLOAT_EQ(joystick->input, 0.5f);

    // Only a normal end clears it: a new touch keeps the old climb until it moves or ends.
    Touch(TouchPhase::Began, {300.0f, 400.0f});
    EXPECT_FLOAT_EQ(joystick->input, 0.5f);
    Touch(TouchPhase::Ended, {300.0f, 400.0f});
    EXPECT_EQ(joystick->input, 0.0f);
}

TEST_F(JoystickSystemTest, OnlyInFlyAndOnlyTheFirstTouch) {
    data.State = GameState::BeforeFly;
    Touch(TouchPhase::Began, {500.0f, 800.0f});
    EXPECT_FALSE(joystick->isAnchorSet);
    EXPECT_EQ(joystick->anchorPoint, glm::vec2(0.0f));

    joystick->input = 0.3f;
    data.State = GameState::Dead;
    Touch(TouchPhase::Moved, {500.0f, 100.0f});
    Touch(TouchPhase::Ended, {500.0f, 100.0f});
    EXPECT_EQ(joystick->input, 0.3f);

    data.State = GameState::Fly;
    Touch(TouchPhase::Began, {500.0f, 800.0f});
    Input::BeginFrame();
    Input::FeedTouch(0, TouchPhase::Moved, {500.0f, 700.0f});
    Input::FeedTouch(1, TouchPhase::Began, {200.0f, 1900.0f});  // a second finger neither anchors nor steers
    systems.Run();
    EXPECT_EQ(joystick->anchorPoint, glm::vec2(500.0f, 800.0f));
    EXPECT_FLOAT_EQ(joystick->input, -0.5f);
}

TEST_F(JoystickSystemTest, TheFingerThatStartedTheFlightIsAnchoredWhereItIsInFlysFirstFrame) {
    // The starting tap began in BeforeFly, where the joystick does not run.
    data.State = GameState::BeforeFly;
    Touch(TouchPhase::Began, {500.0f, 800.0f});
    EXPECT_FALSE(joystick->isAnchorSet);
    data.State = GameState::Fly;
    Touch(TouchPhase::Stationary, {500.0f, 800.0f});  // held still: anchored there, no deflection
    EXPECT_TRUE(joystick->isAnchorSet);
    EXPECT_EQ(joystick->anchorPoint, glm::vec2(500.0f, 800.0f));
    EXPECT_EQ(joystick->input, 0.0f);
    EXPECT_TRUE(StickShown());
    Touch(TouchPhase::Moved, {500.0f, 700.0f});  // 100 pixels down: half a dive, not a full climb
    EXPECT_FLOAT_EQ(joystick->input, -0.5f);

    // Moving already in Fly's first frame anchors where the finger has got to.
    JoystickInput fresh;
    *joystick = fresh;
    Touch(TouchPhase::Moved, {500.0f, 1200.0f});
    EXPECT_EQ(joystick->anchorPoint, glm::vec2(500.0f, 1200.0f));
    EXPECT_EQ(joystick->input, 0.0f);
}

}  // namespace
}  // namespace Skyvane::Testing
