/*
 * Feeds one finger through the tracker frame by frame and checks how ControlSystem answers in each
 * game state. The effects show up in four places: ChangeState entities in the world, a tick
 * counter behind the haptics, GameData.IsPressed and the hint object. No state machine runs here,
 * so tests assign data.State themselves and requests pile up unconsumed. Within a frame the order
 * is fixed: input begins, the finger event arrives, then the system runs.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/ecs/Systems.hpp"
#include "engine/scene/FingerTracker.hpp"
#include "engine/scene/Input.hpp"
#include "engine/scene/Time.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/sdk/Haptics.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiRect.hpp"
#include "game/core/Components.hpp"
#include "game/core/GameData.hpp"
#include "game/core/SceneData.hpp"
#include "game/core/UI.hpp"
#include "game/flight/ControlSystem.hpp"
#include "game/ui/GameScreen.hpp"
#include "tests/support/EngineReset.hpp"

namespace Skyvane::Testing {
namespace {

using Engine::Input;
using Engine::TouchPhase;

// Engine::Haptics::Set takes ownership of this object, so the count is kept in the fixture's int,
// which the tests can still read. The fixture must outlive it.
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
    // The anchors end at half of 1080x1920, that is at (540, 960): (200, 300) is inside, while
    // (800, 1500) is outside on both axes.
    static constexpr glm::vec2 OnButton{200.0f, 300.0f};
    static constexpr glm::vec2 Elsewhere{800.0f, 1500.0f};

    void SetUp() override {
        auto& scenes = Engine::SceneManager::Instance();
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

        // The injected pointers lead to fixture members and scene objects. ui() runs here for the
        // first time, so the UI exists before Init.
        systems.Add(std::make_unique<ControlSystem>()).Inject(&data).Inject(sceneData.get()).Inject(&ui());
        systems.Init();
    }
    void TearDown() override {
        // The systems go first, while everything they were injected with still exists.
        systems.Destroy();
        ResetEngine();  // the haptics and the scene point into this fixture
    }
    // Creates the UI on first use and returns that same one afterwards, so a test that fills in
    // its fields changes what the system sees.
    UI& ui() {
        if (!_ui) _ui = &Engine::SceneManager::Instance().Create("UI").AddComponent<UI>();
        return *_ui;
    }
    // One frame; the finger goes down, stays or goes up through the tracker, as a back end's does.
    void Press(glm::vec2 at) { Frame([&] { fingers.Down(Finger, at); }); }
    // Sends no tracker event, just like Idle: a finger stays down until Up is reported. The
    // position is ignored and only makes the tests easier to read.
    void Hold(glm::vec2) { Frame([] {}); }
    void Release(glm::vec2 at) { Frame([&] { fingers.Up(Finger, at); }); }
    void Idle() { Frame([] {}); }
    template <class Events>
    void Frame(Events events) {
        // Must come before the events, so that a press counts as belonging to the frame the system
        // is about to read.
        Input::BeginFrame();
        events();
        systems.Run();
    }
    // Counts requests accumulated over the whole test, since nothing here removes them. A total
    // that stays at 1 therefore proves that no second request was made.
    size_t FlyRequests() {
        size_t n = 0;
        auto& requests = world.GetFilter<Engine::Ecs::Include<ChangeState>>();
        for (auto e : requests.Walk())
            if (world.Get<ChangeState>(e).value == GameState::Fly) ++n;
        return n;
    }

    // Down and Up must name the same source, or the release would not end the press.
    static constexpr Engine::FingerTracker::Source Finger{0, 0};
    Engine::FingerTracker fingers;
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

    // The tap on the button leaves nothing behind that would block a later start.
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
    // One tick for the press and none for the two held frames; the second press below brings the
    // total to 2.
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

// The finger goes down once but ticks twice: once with the request in BeforeFly, and again when
// Fly begins with it still held. A new press in Fly therefore cannot be judged solely by a touch
// that began in the same frame.
TEST_F(ControlSystemTest, TheStartingTapTicksAgainInTheFirstFrameOfFly) {
    data.State = GameState::BeforeFly;
    Press(Elsewhere);
    data.State = GameState::Fly;  // the state machine's next run
    Hold(Elsewhere);
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(data.IsPressed);
}

TEST_F(ControlSystemTest, OtherStatesIgnoreTouches) {
    // Each pass releases the finger, so the next state gets a fresh press. The counters add up
    // over all four states, which is why one check after the loop is enough.
    for (GameState state : {GameState::None, GameState::Dead, GameState::FinishAnimation, GameState::Win}) {
        data.State = state;
        Press(Elsewhere);
        Release(Elsewhere);
    }
    EXPECT_EQ(FlyRequests(), 0u);
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(data.IsPressed);
}

TEST_F(ControlSystemTest, TheFirstLevelsHintShowsUntouchedInTheFirstSecondsOfFlight) {
    Engine::GameObject& hint = Engine::SceneManager::Instance().Create("Tutorial");
    hint.SetActive(false);
    // Assigned after Init, so the system has to look the screen up while running. The other Fly
    // tests run without assigning one.
    ui().GameScreen = &Engine::SceneManager::Instance().Create("GameScreen").AddComponent<GameScreen>();
    ui().GameScreen->TutorialGO = &hint;
    float now = 100.0f;
    // Captures now by reference: assigning to it later moves the clock.
    Engine::Time::SetRealtimeSource([&] { return now; });
    data.State = GameState::Fly;
    // Take-off at 99 with the clock at 100 means one second of flight; at 104 it is exactly five,
    // which is already too late for the hint.
    data.StartFlyTime = 99.0f;
    data.Level = 0;

    Idle();
    EXPECT_TRUE(hint.activeSelf()) << "let go after take-off: the hint says how to fly";
    Press(Elsewhere);
    EXPECT_FALSE(hint.activeSelf()) << "hidden at once by a touch";
    Release(Elsewhere);
    EXPECT_TRUE(hint.activeSelf());
    now = 104.0f;  // five seconds into the flight
    Idle();
    EXPECT_FALSE(hint.activeSelf());

    data.Level = 1;
    // Back to one second of flight, untouched, so the level is the only thing left that can hide
    // the hint.
    now = 100.0f;
    Idle();
    EXPECT_FALSE(hint.activeSelf()) << "later levels never show it";
}

TEST(ControlSystemTutorialTest, ShowsOnTheFirstLevelUntouchedDuringTheFirstFiveSeconds) {
    struct Case {
        int level;
        bool pressed;
        float seconds;
        bool shows;
    };
    // Each row expecting false breaks just one of the three conditions. The pair 4.99 and 5.0 pins
    // the limit as exclusive.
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
