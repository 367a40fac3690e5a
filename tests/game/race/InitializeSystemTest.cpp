/*
 * Checks what the race's set-up leaves behind: game data, stored skins, the camera's pose, trace
 * lines and queued requests. Preferences and the clock are set before StartRace, because that call
 * runs the systems' Init. Requests queued there are served by the next Frame, so the tests look at
 * the state before or after it as needed.
 */
#include <gtest/gtest.h>

#include "engine/prefs/Preferences.hpp"
#include "game/core/DateTime.hpp"
#include "game/race/ChangeStateSystem.hpp"
#include "tests/game/race/RaceLevel.hpp"

namespace Skyvane {
namespace {

using Testing::RaceLevel;

class InitializeSystemTest : public RaceLevel {};

TEST_F(InitializeSystemTest, AFreshInstallStartsLevelZeroWithSkinZeroAndStoresTheFirstThreeSkins) {
    // The fixture's time source reads this member when asked, so it must be set before StartRace;
    // otherwise LevelStartTime would be the default 100.
    realtime = 12.5f;
    StartRace();

    Engine::PreferenceStore& store = Engine::Preferences::Store();
    EXPECT_EQ(store.GetString("Skins"), "0;1;2;");
    EXPECT_EQ(gameData->Level, 0);
    EXPECT_EQ(gameData->FinalTime.Ticks(), 0);
    EXPECT_EQ(gameData->LevelStartTime, 12.5f);
    // The two requests wait for the first run.
    ASSERT_EQ(world->CountOf<SpawnBirdEvent>(), 1u);
    ASSERT_EQ(world->CountOf<ChangeState>(), 1u);
    ASSERT_EQ(Traced("analytics").size(), 1u);
    EXPECT_EQ(Traced("analytics")[0]["name"], "level_start");
    EXPECT_EQ(Traced("analytics")[0]["params"], nlohmann::ordered_json({{"level", 0}}));

    Frame();

    EXPECT_EQ(gameData->State, GameState::BeforeFly);
    ASSERT_EQ(Players().size(), 1u);
    const auto spawns = Traced("spawn");
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_EQ(spawns[0]["player"], true);
    EXPECT_EQ(spawns[0]["skin"], 0);
    EXPECT_EQ(spawns[0]["bot"], 0);
    EXPECT_EQ(world->CountOf<SpawnBirdEvent>(), 0u);
    EXPECT_EQ(world->CountOf<ChangeState>(), 0u);
}

TEST_F(InitializeSystemTest, StoredProgressGivesTheLevelTheBirdAndTheEggTime) {
    Engine::PreferenceStore& store = Engine::Preferences::Store();
    store.SetInt("Level", 7);
    store.SetInt("Bird", 3);
    store.SetString("Skins", "0;3;");
    const DateTime egg = DateTime::FromParts(2025, 1, 2, 0, 0, 0);
    store.SetString("EggTime", std::to_string(egg.ToBinary()));

    StartRace();
    Frame();

    // The stored level counts from zero and the label from one, so 7 shows as 8.
    EXPECT_EQ(gameScreen->Level->text, "Level 8");
    EXPECT_EQ(gameData->Level, 7);
    EXPECT_EQ(gameData->FinalTime, egg);
    // Of the first three skins only the missing ones are appended: "0;3;" lacks 1 and 2, while 0
    // is not repeated and the stored order stays.
    EXPECT_EQ(store.GetString("Skins"), "0;3;1;2;");
    EXPECT_EQ(gameData->GameProgress->UnlockedSkins.ReceivedSkins(), (std::vector<int32_t>{0, 3, 1, 2}));
    EXPECT_EQ(Traced("spawn").at(0)["skin"], 3);
    EXPECT_EQ(Traced("analytics").at(0)["params"]["level"], 7);
}

TEST_F(InitializeSystemTest, PutsTheFollowCameraAtThePathsStartLookingOutFromTheOrigin) {
    StartRace();
    const Engine::Transform& camera = followCamera->transform();
    EXPECT_EQ(camera.position(), FlightStart);
    const glm::vec3 forward = camera.forward();
    // FlightStart is (0, 2, 10) with length about 10.198, so the expected direction is roughly (0,
    // 0.196, 0.981).
    const glm::vec3 expected = glm::normalize(FlightStart);
    EXPECT_NEAR(forward.x, expected.x, 1e-5f);
    EXPECT_NEAR(forward.y, expected.y, 1e-5f);
    EXPECT_NEAR(forward.z, expected.z, 1e-5f);
}

TEST_F(InitializeSystemTest, EachStateChangeIsTracedByItsName) {
    StartRace();
    Frame();
    // Asked for after a full frame, so the BeforeFly request from set-up has already been served
    // and the trace order is fixed.
    Request(GameState::Fly);
    Frame();
    const auto states = Traced("state");
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]["state"], "BeforeFly");
    EXPECT_EQ(states[1]["state"], "Fly");
    EXPECT_TRUE(states[1].contains("frame"));
    EXPECT_STREQ(ChangeStateSystem::StateName(GameState::FinishAnimation), "FinishAnimation");
}

}  // namespace
}  // namespace Skyvane
