#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Rigidbody.hpp"
#include "game/outcomes/CrashSystem.hpp"
#include "game/outcomes/DeathSystem.hpp"
#include "game/outcomes/DieAnimationSystem.hpp"
#include "tests/game/outcomes/OutcomeFixture.hpp"

namespace Skyvane::Testing {
namespace {

using Engine::Ecs::Entity;

class DeathTest : public OutcomeFixture {
protected:
    void SetUp() override {
        OutcomeFixture::SetUp();
        Build<DeathSystem>();
        obstacle = &Block("Death", {0, 0, 5});
    }
    void Kill(Entity bird) { world->Get<DeadEvent>(bird).reason = obstacle; }
    Engine::GameObject* obstacle = nullptr;
};

TEST_F(DeathTest, PlayerAndBotDyingTogetherAskForDeadOnce) {
    const Entity player = AddBird(true);
    const Entity bot = AddBird(false);
    View(bot).SetOpacity(0.6f);
    Kill(player);
    Kill(bot);
    RaceFrame(0.5f);

    EXPECT_EQ(world->Get<Dead>(player).reason.get(), obstacle);
    EXPECT_EQ(world->Get<Dead>(bot).reason.get(), obstacle);
    EXPECT_EQ(Requests(), std::vector<GameState>{GameState::Dead});
    EXPECT_FALSE(world->Has<DeadEvent>(player));  // one-frame
    // The bot stops following its path; the player keeps it (the state machine removes it on Dead).
    EXPECT_FALSE(world->Has<CurrentRelativePosition>(bot));
    EXPECT_TRUE(world->Has<CurrentRelativePosition>(player));

    // The bot fades linearly from 0.6 over BotOpacityTime (2 s) and is then switched off.
    auto alpha = [&] { return View(bot).colorPropertyBlock()->GetColor(BirdView::BaseColor).a; };
    RaceFrame(0.5f);
    EXPECT_NEAR(alpha(), 0.6f - 0.6f * 0.5f / 2.0f, 1e-5f);
    for (int i = 0; i < 4; ++i) RaceFrame(0.5f);
    EXPECT_EQ(alpha(), 0.0f);
    EXPECT_FALSE(View(bot).gameObject().activeSelf());
    EXPECT_TRUE(View(player).gameObject().activeSelf());
}

TEST_F(DeathTest, ABotDyingAloneLeavesTheRaceRunning) {
    const Entity bot = AddBird(false);
    View(bot).SetOpacity(0.6f);
    Kill(bot);
    RaceFrame();
    EXPECT_TRUE(world->Has<Dead>(bot));
    EXPECT_TRUE(Requests().empty());
}

class CrashTest : public OutcomeFixture {
protected:
    void SetUp() override {
        OutcomeFixture::SetUp();
        Build<CrashSystem>();
    }
};

// The crashed bird's kinematic body turns dynamic and Bullet drops it onto the static ground box, where it
// comes to rest; the simulation no longer moves it and the follow camera lets go.
TEST_F(CrashTest, CrashedBirdFallsOntoTheGroundUnderPhysics) {
    Block("Ground", {0, -0.5f, 0}, {20, 1, 20}, false);  // top face at y = 0
    const Entity player = AddBird(true, {0, 5, 0});
    followCamera->SetFollow(&View(player).transform());
    followCamera->SetLookAt(&View(player).transform());
    View(player).rb->useGravity = false;  // as birds fly
    RaceFrame();
    EXPECT_FLOAT_EQ(View(player).transform().position().y, 5.0f);  // kinematic: held where it is placed

    world->Get<Crashed>(player);
    RaceFrame();
    EXPECT_FALSE(world->Has<Position>(player));
    EXPECT_FALSE(world->Has<Crashed>(player));  // one-frame: each crash is handled once
    EXPECT_FALSE(View(player).rb->isKinematic);
    EXPECT_TRUE(View(player).Animator->GetBool("Land"));
    EXPECT_EQ(followCamera->Follow.get(), nullptr);
    EXPECT_EQ(followCamera->LookAt.get(), nullptr);

    float previous = View(player).transform().position().y;
    RaceFrame();
    RaceFrame();
    EXPECT_LT(View(player).transform().position().y, previous);  // falling
    for (int frame = 0; frame < 240; ++frame) RaceFrame();
    const glm::vec3 rest = View(player).transform().position();
    EXPECT_NEAR(rest.y, 0.5f, 0.05f);  // the sphere of radius 0.5 lies on the ground
    EXPECT_NEAR(rest.x, 0.0f, 0.05f);
}

TEST_F(CrashTest, ACrashedBotKeepsTheFollowCamera) {
    const Entity player = AddBird(true, {0, 5, 0});
    const Entity bot = AddBird(false, {2, 5, 0});
    followCamera->SetFollow(&View(player).transform());
    world->Get<Crashed>(bot);
    RaceFrame();
    EXPECT_FALSE(View(bot).rb->isKinematic);
    EXPECT_EQ(followCamera->Follow.get(), &View(player).transform());
}

class DieAnimationTest : public OutcomeFixture {
protected:
    void SetUp() override {
        OutcomeFixture::SetUp();
        configuration.TapConfig->Gravity = -5.0f;  // only the magnitude counts: step = 2 * 5 * dt
        Build<DieAnimationSystem>();
    }
};

TEST_F(DieAnimationTest, MovesStraightAtTwiceGravityAndStopsWithinAStepOfTheFloor) {
    const Entity bird = AddBird(false, {0, 3, 0});
    world->Get<DieAnimation>(bird).floorPoint = {0, 0, 4};  // 5 away
    RaceFrame(0.1f);                                          // step 2 * 5 * 0.1 = 1
    EXPECT_NEAR(View(bird).transform().position().y, 2.4f, 1e-5f);  // along the line: 4/5 of 3 left
    EXPECT_NEAR(View(bird).transform().position().z, 0.8f, 1e-5f);

    // Within one step plus 0.05 the move ends where the bird is; just beyond it the bird takes a full step.
    for (const auto& [gap, moves] : std::vector<std::pair<float, bool>>{{1.04f, false}, {1.06f, true}}) {
        world->Get<DieAnimation>(bird).floorPoint = View(bird).transform().position() + glm::vec3(gap, 0, 0);
        const glm::vec3 before = View(bird).transform().position();
        RaceFrame(0.1f);
        EXPECT_EQ(world->Has<DieAnimation>(bird), moves) << gap;
        EXPECT_NEAR(View(bird).transform().position().x - before.x, moves ? 1.0f : 0.0f, 1e-5f) << gap;
    }
}

// The first bird that arrives ends the system's run: birds after it wait for the next frame.
TEST_F(DieAnimationTest, AnArrivalEndsTheRunForTheBirdsAfterIt) {
    const Entity near = AddBird(false, {0, 0.5f, 0});
    const Entity far = AddBird(false, {5, 5, 0});
    world->Get<DieAnimation>(near).floorPoint = {0, 0, 0};
    world->Get<DieAnimation>(far).floorPoint = {5, 0, 0};
    RaceFrame(0.1f);
    EXPECT_FALSE(world->Has<DieAnimation>(near));
    EXPECT_FLOAT_EQ(View(far).transform().position().y, 5.0f);
    RaceFrame(0.1f);
    EXPECT_FLOAT_EQ(View(far).transform().position().y, 4.0f);
}

}  // namespace
}  // namespace Skyvane::Testing
