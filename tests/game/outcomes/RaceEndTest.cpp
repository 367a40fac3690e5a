// Whole races on a small level built in code: set-up, spawner and state machine with path following, pose
// sync, real Bullet contacts and the outcome systems, until the bird dies or lands.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsScene.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/flight/MoveSystem.hpp"
#include "game/flight/SyncPositionSystem.hpp"
#include "game/outcomes/AnalyzeCollectObjectSystem.hpp"
#include "game/outcomes/AnalyzeCollisionSystem.hpp"
#include "game/outcomes/CrashSystem.hpp"
#include "game/outcomes/DeathSystem.hpp"
#include "game/outcomes/DieAnimationSystem.hpp"
#include "game/outcomes/MoveLandingCameraSystem.hpp"
#include "game/race/CheckWinSystem.hpp"
#include "game/race/ShowPlaceSystem.hpp"
#include "tests/game/race/RaceLevel.hpp"

namespace Skyvane::Testing {
namespace {

using Engine::Ecs::Entity;

class RaceEndTest : public RaceLevel {
protected:
    static constexpr float Dt = 1.0f / 30.0f;

    void SetUp() override {
        RaceLevel::SetUp();
        // The scenery: ground under the whole level, its top at y = 0.
        Engine::GameObject& ground = Engine::SceneManager::Instance().Create("Ground");
        ground.transform().SetPosition({0, -0.5f, 70});
        ground.AddComponent<Engine::BoxCollider>().size = {40, 1, 160};
        // The reload waits behind a two-second fade, as in the game, so the crash can be watched.
        loading->FadeTime = 2.0f;
    }
    // The race's systems that take part here, in schedule order, and the one-frame removals.
    void Start() {
        systems = std::make_unique<Engine::Ecs::Systems>(*world);
        systems->Add(std::make_unique<InitializeSystem>())
            .Add(std::make_unique<SpawnBirdSystem>())
            .Add(std::make_unique<ChangeStateSystem>())
            .Add(std::make_unique<AnalyzeCollisionSystem>())
            .Add(std::make_unique<DeathSystem>())
            .Add(std::make_unique<AnalyzeCollectObjectSystem>())
            .Add(std::make_unique<MoveSystem>())
            .Add(std::make_unique<CheckWinSystem>())
            .Add(std::make_unique<SyncPositionSystem>())
            .Add(std::make_unique<ShowPlaceSystem>())
            .Add(std::make_unique<CrashSystem>())
            .Add(std::make_unique<DieAnimationSystem>())
            .Add(std::make_unique<MoveLandingCameraSystem>());
        systems->OneFrame<FinishedEvent>().OneFrame<CollectEvent>().OneFrame<Crashed>().OneFrame<DeadEvent>();
        systems->Inject(gameData.get()).Inject(sceneData).Inject(configuration.get()).Inject(ui);
        systems->Init();
        RaceFrame();  // BeforeFly, the player's bird at the start of the path
        player = Players().at(0);
        Request(GameState::Fly);
    }
    // Physics (contacts reach the views), then the scene's updates with the schedule, as the game runs it.
    void RaceFrame() {
        Engine::Time::BeginFrame(Dt);
        realtime += Dt;
        Engine::PhysicsScene::Instance().Step(Dt);
        Engine::SceneManager::Instance().StartAndUpdate();
        systems->Run();
        EndFrame(Dt);
    }
    // Frames until the state is `state` (at most `limit`); the number of frames taken. birdBefore is where
    // the bird's object stood as the last frame began.
    int Until(GameState state, int limit = 1000) {
        for (int frame = 1; frame <= limit; ++frame) {
            birdBefore = BirdAt();
            RaceFrame();
            if (gameData->State == state) return frame;
        }
        ADD_FAILURE() << "state " << ChangeStateSystem::StateName(state) << " not reached";
        return limit;
    }
    glm::vec3 BirdAt() { return ViewOf(player).transform().position(); }

    Entity player;
    glm::vec3 birdBefore{};
};

// The bird flies into an obstacle: one lost race reported, the same level reloaded, and the bird's body falls
// under Bullet's gravity onto the ground while the follow camera stays put.
TEST_F(RaceEndTest, HittingAnObstacleLosesOnceAndTheBirdFallsToTheGround) {
    Engine::GameObject& obstacle = Engine::SceneManager::Instance().Create("Rock");
    obstacle.SetTag("Death");
    obstacle.transform().SetPosition({0, 2, 50});  // 40 along the 100-long path
    auto& box = obstacle.AddComponent<Engine::BoxCollider>();
    box.size = {4, 4, 1};
    box.isTrigger = true;
    Start();

    Until(GameState::Dead);
    EXPECT_EQ(world->Get<Dead>(player).reason.get(), &obstacle);
    EXPECT_FALSE(ViewOf(player).rb->isKinematic);
    EXPECT_EQ(followCamera->Follow.get(), nullptr);
    const glm::vec3 hit = BirdAt();
    for (int frame = 0; frame < 45; ++frame) RaceFrame();  // 1.5 s: fallen and at rest, the fade still on
    const glm::vec3 rest = BirdAt();
    EXPECT_NEAR(rest.y, 0.5f, 0.05f);  // lying on the ground, radius 0.5
    EXPECT_GT(rest.z, hit.z - 1.0f);   // it dropped about where it was hit
    EXPECT_LT(rest.z, hit.z + 3.0f);
    EXPECT_TRUE(loadedScenes.empty());
    // The fade ends and the same level is loaded; the level's objects go with the old scene.
    for (int frame = 0; frame < 30 && loadedScenes.empty(); ++frame) RaceFrame();

    const auto reports = Traced("analytics");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0]["name"], "level_start");
    EXPECT_EQ(reports[1]["name"], "level_finish");
    EXPECT_EQ(reports[1]["params"]["result"], "lose");
    // The bird touches the rock's face with its centre 39 along the 100-long path; it flies on until the
    // state machine measures it a run later, a frame's travel (a third of a unit) or two further.
    EXPECT_GE(reports[1]["params"]["progress"].get<int>(), 39);
    EXPECT_LE(reports[1]["params"]["progress"].get<int>(), 41);
    EXPECT_EQ(loadedScenes, std::vector<std::string>{"LevelA"});
    EXPECT_EQ(gameData->GameProgress->CurrentLevel(), 0);
}

// Reaching the end of the flight path starts the landing where the bird is, the landing camera rides its
// track in step with the bird, and the end of the landing path wins with a full-progress report.
TEST_F(RaceEndTest, ReachingTheEndLandsAndWins) {
    Start();
    Until(GameState::FinishAnimation);
    EXPECT_EQ(landingPath->EndPointPosition(0), birdBefore);
    EXPECT_EQ(landingCamera->Priority, 100);
    EXPECT_EQ(Traced("analytics").size(), 1u);  // only level_start so far

    int checked = 0;
    while (gameData->State == GameState::FinishAnimation && checked < 600) {
        RaceFrame();
        const CurrentRelativePosition& at = world->Get<CurrentRelativePosition>(player);
        EXPECT_FLOAT_EQ(landingCamera->pathPosition(), at.DistanceFromStart / world->Get<Path>(player).Length);
        ++checked;
    }
    ASSERT_EQ(gameData->State, GameState::Win);
    EXPECT_GT(checked, 30);  // the 20-long landing at 10 per second: about two seconds
    EXPECT_EQ(landingCamera->pathPosition(), 1.0f);

    const auto reports = Traced("analytics");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1]["params"]["result"], "win");
    EXPECT_EQ(reports[1]["params"]["progress"], 100);
    EXPECT_EQ(gameData->GameProgress->CurrentLevel(), 1);
    EXPECT_TRUE(ViewOf(player).Animator->GetBool("Land"));

    for (int frame = 0; frame < 10; ++frame) RaceFrame();
    EXPECT_EQ(Traced("analytics").size(), 2u);  // won once
    EXPECT_EQ(landingCamera->pathPosition(), 1.0f);
}

}  // namespace
}  // namespace Skyvane::Testing
