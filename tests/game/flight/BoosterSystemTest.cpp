// Boosts: starting one on request, its length in frames, restoring the bird's speed, and a booster touched
// during a boost waiting (with the contact sorting in front, as in the race) until the boost has ended.
#include <gtest/gtest.h>

#include <memory>

#include "engine/ecs/Systems.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Time.hpp"
#include "game/core/Components.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/GameData.hpp"
#include "game/flight/BoosterSystem.hpp"
#include "game/flight/SetBoosterEventSystem.hpp"
#include "game/outcomes/AnalyzeCollisionSystem.hpp"
#include "tests/support/EngineReset.hpp"

namespace Skyvane::Testing {
namespace {

using Engine::Ecs::Entity;

class BoosterSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        configuration.boosterTime = 2.0f;
        configuration.boosterMultiplier = 1.5f;
        gameData.State = GameState::Fly;
    }
    void TearDown() override {
        systems.Destroy();
        ResetEngine();  // the scene goes while the fixture it points into still stands
    }
    template <class... S>
    void Build() {
        (systems.Add(std::make_unique<S>()), ...);
        systems.Inject(&configuration).Inject(&gameData);
        systems.Init();
    }
    Entity BirdAt(float speed) {
        const Entity e = world.NewEntity();
        world.Get<Bird>(e);
        world.Get<Speed>(e).forward = speed;
        return e;
    }
    // One frame (of 0.02 s unless told); returns the bird's forward speed after the run.
    float Frame(Entity bird, float dt = 0.02f) {
        Engine::Time::BeginFrame(dt);
        systems.Run();
        Engine::SceneManager::Instance().EndOfFrame();
        return world.Get<Speed>(bird).forward;
    }
    // Frames until the bird's speed is no longer `speed`.
    int FramesAt(Entity bird, float speed, float dt = 0.02f) {
        int n = 0;
        while (Frame(bird, dt) == speed && n < 10000) ++n;
        return n;
    }

    Configuration configuration;
    GameData gameData;
    Engine::Ecs::World world;
    Engine::Ecs::Systems systems{world};
};

// Factor 1.5 for 2 s at speed 10, 50 frames a second: 100 subtractions of 0.02 in single precision leave a
// sliver of time, so the bird flies at 15 for 101 frames and at its own 10 from the 102nd on.
TEST_F(BoosterSystemTest, ABoostOfTwoSecondsAtFiftyFramesASecondLasts101Frames) {
    Build<SetBoosterEventSystem, BoosterSystem>();
    const Entity bird = BirdAt(10.0f);
    world.Get<SetBoosterEvent>(bird);

    EXPECT_EQ(FramesAt(bird, 15.0f), 101);
    EXPECT_EQ(world.Get<Speed>(bird).forward, 10.0f);  // the 102nd frame
    EXPECT_FALSE(world.Has<Booster>(bird));
    EXPECT_FALSE(world.Has<SetBoosterEvent>(bird));
    EXPECT_EQ(Frame(bird), 10.0f);
}

// A step that divides the boost's length exactly brings its time to 0 itself: the boost lasts length / step
// frames, and the bird is back at its own speed in the next one.
TEST_F(BoosterSystemTest, AStepThatDividesTheBoostExactlyEndsItOnTime) {
    Build<SetBoosterEventSystem, BoosterSystem>();
    struct Case {
        float boosterTime, dt;
        int frames;
    };
    for (Case c : {Case{1.0f, 0.25f, 4}, Case{2.0f, 1.0f / 64.0f, 128}, Case{0.5f, 0.5f, 1}}) {
        configuration.boosterTime = c.boosterTime;
        const Entity bird = BirdAt(10.0f);
        world.Get<SetBoosterEvent>(bird);
        EXPECT_EQ(FramesAt(bird, 15.0f, c.dt), c.frames) << c.boosterTime << " s in steps of " << c.dt;
        EXPECT_EQ(world.Get<Speed>(bird).forward, 10.0f);
        EXPECT_FALSE(world.Has<Booster>(bird));
    }
}

// A request reaching a bird that is still boosted restarts the boost from the bird's own speed, never from
// the boosted one, so it does not compound and the bird ends at its own speed.
TEST_F(BoosterSystemTest, ARequestDuringABoostRestartsItWithoutCompounding) {
    Build<SetBoosterEventSystem, BoosterSystem>();
    const Entity bird = BirdAt(10.0f);
    world.Get<SetBoosterEvent>(bird);
    for (int i = 0; i < 50; ++i) Frame(bird);

    world.Get<SetBoosterEvent>(bird);
    EXPECT_EQ(FramesAt(bird, 15.0f), 101);
    EXPECT_EQ(world.Get<Speed>(bird).forward, 10.0f);

    // Also in the frame where the time has run out but the boost is not yet cleared.
    world.Get<SetBoosterEvent>(bird);
    for (int i = 0; i < 101; ++i) Frame(bird);
    ASSERT_TRUE(world.Has<Booster>(bird));
    ASSERT_LE(world.Get<Booster>(bird).time, 0.0f);
    world.Get<SetBoosterEvent>(bird);
    EXPECT_EQ(FramesAt(bird, 15.0f), 101);
    EXPECT_EQ(world.Get<Speed>(bird).forward, 10.0f);
}

// The player touches booster A, then booster B 20 frames later. B's contact waits while A's boost runs (and in
// the frame the boost is cleared); in the frame after, B is taken and a fresh full boost starts from speed 10.
TEST_F(BoosterSystemTest, ASecondBoosterTouchedWhileBoostedWaitsForTheFirstToEnd) {
    Build<AnalyzeCollisionSystem, SetBoosterEventSystem, BoosterSystem>();
    auto& scenes = Engine::SceneManager::Instance();
    Engine::GameObject& a = scenes.Create("A");
    Engine::GameObject& b = scenes.Create("B");
    a.SetTag("Booster");
    b.SetTag("Booster");
    const Engine::Ref<Engine::GameObject> second(&b);
    const Entity player = BirdAt(10.0f);
    world.Get<PlayerBird>(player);

    world.Get<OnTriggerEnterEvent>(player).other = &a;
    EXPECT_EQ(Frame(player), 15.0f);
    for (int i = 0; i < 19; ++i) Frame(player);
    world.Get<OnTriggerEnterEvent>(player).other = &b;

    EXPECT_EQ(FramesAt(player, 15.0f), 81);  // the rest of A's 101 frames
    EXPECT_TRUE(second.alive());
    EXPECT_TRUE(world.Has<OnTriggerEnterEvent>(player));

    EXPECT_EQ(Frame(player), 15.0f);
    EXPECT_EQ(world.Get<Booster>(player).defaultSpeed, 10.0f);
    EXPECT_FALSE(second.alive());
    EXPECT_FALSE(world.Has<OnTriggerEnterEvent>(player));
    EXPECT_EQ(FramesAt(player, 15.0f), 100);  // the rest of B's boost
    EXPECT_EQ(world.Get<Speed>(player).forward, 10.0f);
}

}  // namespace
}  // namespace Skyvane::Testing
