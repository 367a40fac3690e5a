#include <gtest/gtest.h>

#include <memory>

#include "engine/ecs/Systems.hpp"
#include "engine/scene/Time.hpp"
#include "game/core/Components.hpp"
#include "game/core/GameData.hpp"
#include "game/flight/BirdAngularRunSystem.hpp"
#include "tests/game/flight/FlightScene.hpp"
#include "tests/support/EngineReset.hpp"

namespace Skyvane::Testing {
namespace {

using Engine::Ecs::Entity;

class BirdAngularRunSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        systems.Add(std::make_unique<BirdAngularRunSystem>()).Inject(&data);
        systems.Init();
        bird = world.NewEntity();
        view = &MakeBirdView();
        view->birdTurnStep = 100.0f;  // no rate limit in the way: the avatar's y shows the lean asked for
        world.Get<Bird>(bird).value = view;
        world.Get<AngularData>(bird) = AngularData{0.5f, 0.5f};
    }
    void TearDown() override {
        systems.Destroy();
        ResetEngine();  // the scene goes while the fixture it points into still stands
    }
    void Frame(float dt, float measure) {
        world.Get<AngularData>(bird).newValue = measure;  // as the pose sync writes it each frame
        Engine::Time::BeginFrame(dt);
        systems.Run();
    }
    float Current() { return world.Get<AngularData>(bird).currentValue; }

    GameData data;
    Engine::Ecs::World world;
    Engine::Ecs::Systems systems{world};
    Entity bird;
    BirdView* view = nullptr;
};

TEST_F(BirdAngularRunSystemTest, EasesTowardsTheMeasureAndHandsItToTheView) {
    struct Step {
        float dt, measure;
        float current;
    };
    const Step steps[] = {
        {0.02f, 1.0f, 0.6f},    // a fifth of the way: 0.5 + 0.5 * 0.2
        {0.02f, 1.0f, 0.68f},
        {0.05f, 0.0f, 0.34f},   // half of the way back
        {0.1f, 0.5f, 0.5f},     // dt * 10 = 1: lands on it
    };
    for (const Step& s : steps) {
        Frame(s.dt, s.measure);
        EXPECT_NEAR(Current(), s.current, 1e-6f);
        EXPECT_EQ(world.Get<AngularData>(bird).newValue, 0.5f);
        EXPECT_EQ(view->Animator->GetFloat("HorizontalDirection"), Current());
        EXPECT_NEAR(view->birdAvatar->transform().localRotation().y, (Current() - 0.5f) * 0.5f, 1e-6f);
    }
}

TEST_F(BirdAngularRunSystemTest, WithoutANewMeasureTheLeanDecaysToStraight) {
    Frame(0.02f, 1.0f);
    // The pose sync did not run: the reset measure 0.5 pulls the value back.
    for (int i = 0; i < 60; ++i) {
        Engine::Time::BeginFrame(0.02f);
        systems.Run();
    }
    EXPECT_NEAR(Current(), 0.5f, 1e-4f);
}

}  // namespace
}  // namespace Skyvane::Testing
