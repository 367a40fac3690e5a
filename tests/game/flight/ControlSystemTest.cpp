#include <gtest/gtest.h>

#include <memory>

#include "engine/ecs/Systems.hpp"
#include "engine/scene/Input.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/sdk/Haptics.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiRect.hpp"
#include "game/core/Components.hpp"
#include "game/core/GameData.hpp"
#include "game/core/SceneData.hpp"
#include "game/core/UI.hpp"
#include "game/flight/ControlSystem.hpp"

namespace Skyvane::Testing {
namespace {

using Engine::Input;
using Engine::TouchPhase;

class CountingHaptics : public Engine::Haptics {
public:
    explicit CountingHaptics(int& ticks) : _ticks(&ticks) {}
    bool PlayTick() override { return ++*_ticks > 0; }

private:
    int* _ticks;
};

// A menu button covers the screen's lower left quarter; taps elsewhere hit no UI.
class ControlSystemTest : public ::testing::Test {
protected:
    static constexpr glm::vec2 OnButton{200.0f, 300.0f};
    static constexpr glm::vec2 Elsewhere{800.0f, 1500.0f};

    void SetUp() override {
        auto& scenes = Engine::SceneManager::Instance();
        scenes.Clear();
        Input::Reset();
        Engine::EventSystem::Reset();
        Engine::Display::SetSize(1080, 1920);
        Engine::Haptics::Set(std::make_unique<CountingHaptics>(ticks));
        Engine::GameObject& canvas = scenes.Create("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        Engine::GameObject& button = scenes.Create("Button", &canvas.transform());
        auto& rect = button.AddComponent<Engine::UiRect>();
        rect.anchorMin = {0.0f, 0.0f};
        rect.anchorMax = {0.5f, 0.5f};
        rect.sizeDelta = {0.0f, 0.0f};
        button.AddComponent<Engine::Image>();

        systems.Add(std::make_unique<ControlSystem>()).Inject(&data).Inject(sceneData.get()).Inject(&ui());
        systems.Init();
    }
    void TearDown() override {
        systems.Destroy();
        Engine::Haptics::Set(nullptr);
        Engine::SceneManager::Instance().Clear();
        Engine::EventSystem::Reset();
        Input::Reset();
    }
    UI& ui() {
        if (!_ui) _ui = &Engine::SceneManager::Instance().Create("UI").AddComponent<UI>();
        return *_ui;
    }
    // One frame; the primary finger goes down, stays or goes up, and reads as the mouse button too.
    void Press(glm::vec2 at) { Frame(TouchPhase::Began, at, true); }
    void Hold(glm::vec2 at) { Frame(TouchPhase::Stationary, at, true); }
    void Release(glm::vec2 at) { Frame(TouchPhase::Ended, at, false); }
    void Idle() {
        Input::BeginFrame();
        systems.Run();
    }
    void Frame(TouchPhase phase, glm::vec2 at, bool down) {
        Input::BeginFrame();
        Input::FeedTouch(0, phase, at);
        Input::FeedMouseButton(down, at);
        systems.Run();
    }
    size_t FlyRequests() {
        size_t n = 0;
        auto& requests = world.GetFilter<Engine::Ecs::Include<ChangeState>>();
        for (auto e : requests.Walk())
            if (world.Get<ChangeState>(e).value == GameState::Fly) ++n;
        return n;
    }

    int ticks = 0;
    GameData data;
    std::shared_ptr<SceneData> sceneData = std::make_shared<SceneData>();
    UI* _ui = nullptr;
    Engine::Ecs::World world;
    Engine::Ecs::Systems systems{world};
};

TEST_F(ControlSystemTest, FirstTapOutsideTheButtonsRequestsFly) {
    data.State = GameState::BeforeFly;
    Press(Elsewhere);
    EXPECT_EQ(FlyRequests(), 1u);
    EXPECT_EQ(world.EntityCount(), 1u);  // a request entity of its own
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(data.State, GameState::BeforeFly);  // applied by the state machine, not here

    Hold(Elsewhere);  // no new press: no second request
    Release(Elsewhere);
    EXPECT_EQ(FlyRequests(), 1u);
    EXPECT_EQ(ticks, 1);
}

TEST_F(ControlSystemTest, TapOnAButtonDoesNotStartTheFlight) {
    data.State = GameState::BeforeFly;
    Press(OnButton);
    Release(OnButton);
    EXPECT_EQ(FlyRequests(), 0u);
    EXPECT_EQ(ticks, 0);

    // The mouse over a button blocks as well, even with the first touch elsewhere.
    Input::BeginFrame();
    Input::FeedTouch(0, TouchPhase::Began, Elsewhere);
    Input::FeedMouseButton(true, OnButton);
    systems.Run();
    EXPECT_EQ(FlyRequests(), 0u);

    Release(OnButton);
    Press(Elsewhere);
    EXPECT_EQ(FlyRequests(), 1u);
}

TEST_F(ControlSystemTest, EveryNewPressInFlyTicksOnce) {
    data.State = GameState::Fly;
    Idle();
    EXPECT_FALSE(data.IsPressed);
    Press(Elsewhere);
    EXPECT_TRUE(data.IsPressed);
    Hold(Elsewhere);
    Hold(Elsewhere);
    EXPECT_EQ(ticks, 1);
    Release(Elsewhere);
    EXPECT_FALSE(data.IsPressed);
    Press(Elsewhere);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(FlyRequests(), 0u);

    // Over a button nothing is booked: the press there is not a new press of the flight.
    Release(Elsewhere);
    Press(OnButton);
    EXPECT_FALSE(data.IsPressed);
    EXPECT_EQ(ticks, 2);
}

TEST_F(ControlSystemTest, TheStartingTapTicksAgainInTheFirstFrameOfFly) {
    data.State = GameState::BeforeFly;
    Press(Elsewhere);
    data.State = GameState::Fly;  // the state machine's next run
    Hold(Elsewhere);
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(data.IsPressed);
}

TEST_F(ControlSystemTest, OtherStatesIgnoreTouches) {
    for (GameState state : {GameState::None, GameState::Dead, GameState::FinishAnimation, GameState::Win}) {
        data.State = state;
        Press(Elsewhere);
        Release(Elsewhere);
    }
    EXPECT_EQ(FlyRequests(), 0u);
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(data.IsPressed);
}

TEST(ControlSystemTutorialTest, ShowsOnTheFirstLevelUntouchedDuringTheFirstFiveSeconds) {
    struct Case {
        int level;
        bool pressed;
        float seconds;
        bool shows;
    };
    const Case cases[] = {
        {0, false, 0.0f, true}, {0, false, 4.99f, true}, {0, false, 5.0f, false},
        {0, true, 1.0f, false}, {1, false, 1.0f, false}, {3, false, 0.0f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ControlSystem::ShowsTutorial(c.level, c.pressed, c.seconds), c.shows)
            << "level " << c.level << " pressed " << c.pressed << " after " << c.seconds << " s";
}

}  // namespace
}  // namespace Skyvane::Testing
