/*
 * Checks what entering each race state does to the bird, cameras, screens, progress and reports.
 * Set-up runs one frame, so each fixture case starts in BeforeFly with the player's bird present.
 * A case then calls Request for a state and runs the systems to have it applied. Some split the
 * frame into BeginFrame, the systems' run and EndFrame, so they can look at the world right after
 * the run, before the frame is closed. Winning is checked with parameters, because its outcome
 * depends on the egg and the owned skins.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/prefs/Preferences.hpp"
#include "game/core/DateTime.hpp"
#include "game/ui/DebugScreenOpener.hpp"
#include "tests/game/race/RaceLevel.hpp"

namespace Skyvane {
namespace {

using Engine::Ecs::Entity;
using Testing::RaceLevel;

class ChangeStateSystemTest : public RaceLevel {
protected:
    // Level set-up and the first run: the player's bird waits in BeforeFly.
    void SetUp() override {
        RaceLevel::SetUp();
        StartRace();
        Frame();
        // A fatal failure in SetUp skips the test body, so no case runs from a wrong starting
        // state.
        ASSERT_EQ(gameData->State, GameState::BeforeFly);
        player = Players().at(0);
    }
    // Fly, and the take-off over: the player moves along the path.
    void Fly() {
        Request(GameState::Fly);
        // The player gets a path position only once the take-off delay is over, so cases that
        // change or remove that position go through here first.
        for (int i = 0; i < 80; ++i) Frame();
        ASSERT_TRUE(world->Has<CurrentRelativePosition>(player));
    }
    BirdView& PlayerView() { return ViewOf(player); }

    Entity player;
};

TEST_F(ChangeStateSystemTest, BeforeFlyHidesTheJoystickShowsTheMenuAndIdlesTheBird) {
    EXPECT_FALSE(stick->gameObject().activeSelf());
    EXPECT_EQ(PlayerView().Animator->CurrentState(), "Idle");
    EXPECT_EQ(world->CountOf<ChangeState>(), 0u);
    ASSERT_FALSE(menuScreen->shows.empty());
    EXPECT_TRUE(menuScreen->shows.back());
}

TEST_F(ChangeStateSystemTest, BeforeFlyPutsTheProgressBarBackToTheStart) {
    // Moved off zero first, so the reset can be seen. The state is already BeforeFly, so asking
    // for it again must run its entry steps again.
    gameScreen->Progress->Slider->SetValue(0.5f);
    Request(GameState::BeforeFly);
    Frame();
    EXPECT_EQ(gameScreen->Progress->Slider->value, 0.0f);
}

TEST_F(ChangeStateSystemTest, BeforeFlyPlacesThreeBoostersAlongThePath) {
    ASSERT_EQ(gameData->Boosters.size(), 3u);
    // Strict comparisons starting from 0.1 mean that the boosters come in rising order, no two
    // share a place, and each lies between 0.1 and 0.9 of the path.
    float previous = 0.1f;
    for (const auto& [booster, t] : gameData->Boosters) {
        ASSERT_TRUE(booster.alive());
        EXPECT_GT(t, previous);
        EXPECT_LT(t, 0.9f);
        EXPECT_EQ(booster->transform().position(), flightPath->PointAt(t));
        previous = t;
    }
}

TEST_F(ChangeStateSystemTest, FlyStartsTheTakeOffAndRequestsTwoBotsSpawnedInTheNextRun) {
    // A distinct clock value, so the recorded start time cannot match by being left at a default.
    realtime = 40.0f;
    Request(GameState::Fly);
    BeginFrame();
    systems->Run();

    EXPECT_EQ(gameData->State, GameState::Fly);
    EXPECT_EQ(gameData->StartFlyTime, realtime);
    EXPECT_EQ(startCamera->Priority, 0);
    EXPECT_TRUE(gameScreen->gameObject().activeSelf());
    EXPECT_FALSE(menuScreen->gameObject().activeSelf());
    // The requests come after the spawner's place, so the bots wait for the next run.
    EXPECT_TRUE(Bots().empty());
    std::vector<SpawnBirdEvent> requests;
    for (Entity e : world->GetFilter<Engine::Ecs::Include<SpawnBirdEvent>>().Walk()) requests.push_back(world->Get<SpawnBirdEvent>(e));
    ASSERT_EQ(requests.size(), 2u);
    const auto& owned = gameData->GameProgress->UnlockedSkins.ReceivedSkins();
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(requests[i].isPlayer);
        // Bots are numbered from 1, and the spawn trace below repeats the same numbers.
        EXPECT_EQ(requests[i].botNumber, i + 1);
        EXPECT_NE(std::find(owned.begin(), owned.end(), requests[i].skinIndex), owned.end());
    }
    EndFrame();

    Frame();
    ASSERT_EQ(Bots().size(), 2u);
    const auto spawns = Traced("spawn");
    // The first spawn is the player's bird from set-up, which puts the two bots at positions 1 and
    // 2.
    ASSERT_EQ(spawns.size(), 3u);
    EXPECT_EQ(spawns[1]["bot"], 1);
    EXPECT_EQ(spawns[2]["bot"], 2);
}

TEST_F(ChangeStateSystemTest, ThePlayerMovesBeforeFlyDelaySecondsAfterFlyBegins) {
    Request(GameState::Fly);
    Frame(0.1f);  // Fly entered: the take-off trigger fires
    // Eleven frames of 0.1 make 1.1 seconds after the entry frame, and the bird must still wait.
    // Two more make 1.3 seconds, when it must be moving; the gap keeps the check independent of
    // how the 0.1 steps round.
    for (int i = 0; i < 11; ++i) Frame(0.1f);
    EXPECT_FALSE(world->Has<CurrentRelativePosition>(player));
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_TRUE(world->Has<CurrentRelativePosition>(player));
}

TEST_F(ChangeStateSystemTest, DeadReportsTheLossOnceDropsTheBirdAndReloadsTheSameLevel) {
    Fly();
    world->Get<CurrentRelativePosition>(player).DistanceFromStart = 40.0f;  // 40 % of the 100-long path
    realtime = 200.0f;
    gameData->LevelStartTime = 187.5f;  // 12.5 s ago
    // Switched on first, so that finding it off later shows the state change did it.
    stick->gameObject().SetActive(true);
    // Drops what set-up and the flight have traced, so the single report counted below comes from
    // this request.
    trace.clear();

    Request(GameState::Dead);
    // A frame of zero length keeps the elapsed time at 200 - 187.5 = 12.5 seconds and the distance
    // at 40, reported as 12 whole seconds and 40 percent.
    BeginFrame(0.0f);
    systems->Run();

    EXPECT_EQ(gameData->State, GameState::Dead);
    EXPECT_FALSE(stick->gameObject().activeSelf());
    EXPECT_TRUE(PlayerView().hitParticleSystem->isPlaying());
    EXPECT_FALSE(world->Has<CurrentRelativePosition>(player));
    EXPECT_TRUE(world->Has<Crashed>(player));
    const auto reports = Traced("analytics");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["name"], "level_finish");
    EXPECT_EQ(reports[0]["params"],
              nlohmann::ordered_json({{"level", 0}, {"result", "lose"}, {"time", 12}, {"progress", 40}}));

    EndFrame();
    EXPECT_EQ(loadedScenes, std::vector<std::string>{"LevelA"});
}

TEST_F(ChangeStateSystemTest, FinishAnimationPutsTheBirdOnALandingPathThatStartsWhereItIs) {
    Fly();
    world->Get<GravityBody>(player).currentGravity = -3.0f;
    // Called for its effect, not its result: the component has to be on the bird for its removal
    // below to mean anything.
    world->Get<Finished>(player);
    const glm::vec3 at{0.5f, 3.0f, 109.0f};
    PlayerView().transform().SetPosition(at);

    Request(GameState::FinishAnimation);
    BeginFrame();
    systems->Run();

    EXPECT_EQ(gameData->State, GameState::FinishAnimation);
    EXPECT_EQ(landingPath->EndPointPosition(0), at);
    const Path& path = world->Get<Path>(player);
    EXPECT_EQ(path.Spline.get(), landingPath);
    // Fifty steps along the curve make 51 points, both ends included; the length is measured with
    // the same 50.
    EXPECT_EQ(path.Points.size(), 51u);
    EXPECT_EQ(path.Points[0], at);
    EXPECT_EQ(path.Length, landingPath->ApproximateLength(0.0f, 1.0f, 50.0f));
    const CurrentRelativePosition& position = world->Get<CurrentRelativePosition>(player);
    EXPECT_EQ(position.Index, 0);
    EXPECT_EQ(position.Point, at);
    EXPECT_EQ(position.DistanceFromStart, 0.0f);
    EXPECT_TRUE(world->Has<LandingComponent>(player));
    EXPECT_FALSE(world->Has<Finished>(player));
    EXPECT_FALSE(world->Has<GravityBody>(player));
    EXPECT_EQ(landingCamera->Priority, 100);
    EXPECT_FALSE(gameScreen->TutorialGO->activeSelf());
}

// One starting situation for a win. A new egg is expected only when no egg is waiting and some
// skin is still locked.
struct WinCase {
    const char* name;
    bool eggWaiting;
    bool everySkinOwned;
    bool expectNewEgg;
};

class ChangeStateWinTest : public ChangeStateSystemTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(ChangeStateWinTest, WinAdvancesTheLevelThenGrantsAnEggOrLoadsTheNextLevel) {
    const WinCase c = GetParam();
    Engine::PreferenceStore& store = Engine::Preferences::Store();
    GameProgress& progress = *gameData->GameProgress;
    // A fixed time that the win must leave untouched; a new egg would replace it with one counted
    // from the current clock.
    const int64_t waitingEgg = DateTime::FromParts(2025, 1, 1, 8, 0, 0).ToBinary();
    if (c.eggWaiting) progress.SetEggTime(waitingEgg);
    // Adding skin 3 is all that separates the every-skin-owned case from the locked-skin one.
    if (c.everySkinOwned) progress.UnlockedSkins.Add(3);
    const DateTime before = gameData->FinalTime;

    Request(GameState::Win);
    BeginFrame(0.0f);
    systems->Run();

    EXPECT_EQ(gameData->State, GameState::Win);
    EXPECT_EQ(store.GetInt("Level"), 1);
    EXPECT_TRUE(PlayerView().Animator->GetBool(BirdView::Land));
    if (c.expectNewEgg) {
        // Computed from the fixture's own clock, which the zero-length frame leaves in place, so
        // the due time can be compared exactly.
        const DateTime due = DateTime(utcTicks, DateTimeKind::Utc).AddSeconds(ChangeStateSystem::EggHatchSeconds());
        EXPECT_EQ(progress.EggTime(), due.ToBinary());
        EXPECT_EQ(gameData->FinalTime, due);
        EXPECT_EQ(gameData->FinalTime.Kind(), DateTimeKind::Utc);
        ASSERT_FALSE(eggScreen->shows.empty());
        EXPECT_TRUE(eggScreen->shows.back());
    } else {
        // Without a new egg, the key may exist only if it was stored before the win.
        EXPECT_EQ(store.HasKey("EggTime"), c.eggWaiting);
        if (c.eggWaiting) {
            EXPECT_EQ(progress.EggTime(), waitingEgg);
        }
        EXPECT_EQ(gameData->FinalTime, before);
    }

    EndFrame();
    // Straight on to the next level, unless the egg screen is up: the player leaves it to go on.
    EXPECT_EQ(loadedScenes, c.expectNewEgg ? std::vector<std::string>{} : std::vector<std::string>{"LevelB"});
}

// The last argument turns each case's name into the test name suffix, so names must be unique and
// contain only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(EggCases, ChangeStateWinTest,
                         ::testing::Values(WinCase{"EggWaiting", true, false, false},
                                           WinCase{"SkinLocked", false, false, true},
                                           WinCase{"EverySkinOwned", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChangeStateEggTime, HatchesInADayOrInHalfAMinuteInADevelopmentBuild) {
    // The development build is the one that offers the debug screen.
    EXPECT_EQ(ChangeStateSystem::EggHatchSeconds(), DebugScreenOpener::Enabled() ? 30.0 : 24.0 * 3600.0);
}

TEST_F(ChangeStateSystemTest, RequestsOfOneRunApplyInOrderAndLeaveNoEntityBehind) {
    const size_t entities = world->EntityCount();
    // Two requests wait for the same run. Both states must be entered, and the last two trace
    // entries show the order.
    Request(GameState::None);
    Request(GameState::Fly);
    Frame();
    EXPECT_EQ(gameData->State, GameState::Fly);
    const auto states = Traced("state");
    ASSERT_GE(states.size(), 3u);
    EXPECT_EQ(states[states.size() - 2]["state"], "None");
    EXPECT_EQ(states.back()["state"], "Fly");
    // Both request entities are gone; the two bot requests of Fly are the only new entities.
    EXPECT_EQ(world->EntityCount(), entities + 2);
}

}  // namespace
}  // namespace Skyvane
