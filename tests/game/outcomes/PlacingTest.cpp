/*
 * Covers how birds are ranked and labelled, what reaching the end of a path triggers, and how the
 * landing camera keeps pace. Each fixture builds a single system, and its tests write the input
 * straight into the world, as a travelled distance or a FinishedEvent, then run one or more frames
 * and read labels, state requests or the camera position. Ranking and camera both work on distance
 * divided by path length, which is 10 for birds from AddBird unless a test changes it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/race/CheckWinSystem.hpp"
#include "game/race/ShowPlaceSystem.hpp"
#include "game/outcomes/MoveLandingCameraSystem.hpp"
#include "tests/game/outcomes/OutcomeFixture.hpp"

namespace Skyvane::Testing {
namespace {

using Engine::Ecs::Entity;

TEST(PlaceTextTest, FixedTextsThenNumberAndTh) {
    const std::vector<std::pair<int, std::string>> cases{
        {0, "1st"}, {1, "2nd"}, {2, "3th"}, {3, "4th"}, {4, "5th"}, {10, "11th"}, {20, "21th"}, {99, "100th"}};
    for (const auto& [i, text] : cases) EXPECT_EQ(ShowPlaceSystem::PlaceText(i), text) << i;
}

TEST(DistanceSorterTest, FurthestFirstWithNaNLast) {
    const DistanceSorter sorter;
    auto entry = [](float f) { return DistanceSorter::Entry{Engine::Ecs::Entity{}, f}; };
    EXPECT_LT(sorter.Compare(entry(0.7f), entry(0.2f)), 0);  // x further along sorts first
    EXPECT_GT(sorter.Compare(entry(0.2f), entry(0.7f)), 0);
    EXPECT_EQ(sorter.Compare(entry(0.5f), entry(0.5f)), 0);
    // Ordinary comparisons with NaN are false, so the sorter has to place it explicitly. It goes
    // behind even a bird at 0, and two NaN entries tie, which keeps the order consistent for
    // sorting.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_GT(sorter.Compare(entry(nan), entry(0.0f)), 0);
    EXPECT_LT(sorter.Compare(entry(0.0f), entry(nan)), 0);
    EXPECT_EQ(sorter.Compare(entry(nan), entry(nan)), 0);
}

class ShowPlaceTest : public OutcomeFixture {
protected:
    void SetUp() override {
        OutcomeFixture::SetUp();
        Build<ShowPlaceSystem>();
    }
    Entity At(bool player, float travelled) {
        const Entity bird = AddBird(player);
        world->Get<CurrentRelativePosition>(bird).DistanceFromStart = travelled;  // of a path of length 10
        return bird;
    }
    // A hidden label may still hold old text, so its visibility is checked first.
    std::string HeadText(Entity bird) {
        Engine::HeadText& label = *View(bird).headText;
        return label.gameObject().activeSelf() ? label.text() : "(hidden)";
    }
};

TEST_F(ShowPlaceTest, BotsBehindTheLeadingPlayerReadSecondAndThird) {
    // Created in an order that differs from the ranking by share, 0.8, 0.5 and 0.2, so creation
    // order cannot produce the expected places.
    const Entity slow = At(false, 2.0f);
    const Entity player = At(true, 8.0f);
    const Entity fast = At(false, 5.0f);
    RaceFrame();
    EXPECT_EQ(HeadText(fast), "2nd");
    EXPECT_EQ(HeadText(slow), "3th");
    EXPECT_EQ(HeadText(player), "(hidden)");

    world->Get<CurrentRelativePosition>(slow).DistanceFromStart = 9.0f;  // overtakes everyone
    RaceFrame();
    EXPECT_EQ(HeadText(slow), "1st");
    EXPECT_EQ(HeadText(fast), "3th");
}

// Each bird is measured against its own path; a new bot without BirdAI is ranked but shows nothing, a
// bird off its path (dead, or the player before take-off) is not ranked at all.
TEST_F(ShowPlaceTest, RanksByOwnPathShareAndSkipsBirdsOffThePath) {
    // The shares are 0.6 for fresh, 1 / 2 = 0.5 for landing and 0.4 for last. By plain distance
    // landing would come last, and gone would lead with 0.95 if it were ranked.
    const Entity landing = At(true, 1.0f);
    world->Get<Path>(landing).Length = 2.0f;  // half of a short landing path
    const Entity fresh = At(false, 6.0f);
    world->Del<BirdAI>(fresh);
    const Entity gone = At(false, 9.5f);
    world->Del<CurrentRelativePosition>(gone);
    const Entity last = At(false, 4.0f);
    RaceFrame();

    const auto& sorted = Find<ShowPlaceSystem>().sorted();
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0].first, fresh);
    EXPECT_EQ(sorted[1].first, landing);
    EXPECT_EQ(HeadText(fresh), "(hidden)");
    EXPECT_EQ(HeadText(last), "3th");
    EXPECT_EQ(HeadText(gone), "(hidden)");
}

class CheckWinTest : public OutcomeFixture {
protected:
    void SetUp() override {
        OutcomeFixture::SetUp();
        Build<CheckWinSystem>();
        gameData.Level = 2;
        gameData.LevelStartTime = 1.0f;
        Engine::Time::SetRealtimeSource([] { return 31.5f; });  // 30.5 s: 30
    }
};

TEST_F(CheckWinTest, PlayerAtAPathEndAsksForTheNextStateAndReportsOnlyTheWin) {
    struct Case {
        GameState state;
        std::vector<GameState> requested;
        size_t reports;
    };
    // Every case adds another player to the same world; earlier ones stay quiet because Build has
    // FinishedEvent removed after each run.
    for (const Case& c : {Case{GameState::Fly, {GameState::FinishAnimation}, 0},
                          Case{GameState::FinishAnimation, {GameState::Win}, 1},
                          Case{GameState::Dead, {}, 0}, Case{GameState::BeforeFly, {}, 0}}) {
        const Entity player = AddBird(true);
        gameData.State = c.state;
        world->Get<FinishedEvent>(player);
        analytics.sent.clear();
        RaceFrame();
        EXPECT_EQ(Requests(), c.requested) << static_cast<int>(c.state);
        ASSERT_EQ(analytics.sent.size(), c.reports);
        if (c.reports) {
            EXPECT_EQ(analytics.sent[0]["params"].dump(), R"({"level":2,"result":"win","time":30,"progress":100})");
        }
        // ChangeState is not among the one-frame removals, so requests left here would be counted
        // again in the next case.
        for (Entity request : world->GetFilter<Engine::Ecs::Include<ChangeState>>().Walk())
            world->Del<ChangeState>(request);
    }
}

TEST_F(CheckWinTest, ABotAtTheEndFadesOutAndAsksForNothing) {
    const Entity bot = AddBird(false);
    View(bot).SetOpacity(0.6f);
    gameData.State = GameState::Fly;
    world->Get<FinishedEvent>(bot);
    RaceFrame(1.0f);
    EXPECT_TRUE(Requests().empty());
    // The event is gone after the first frame, so the fade must run on without it.
    RaceFrame(1.0f);
    RaceFrame(1.0f);
    EXPECT_FALSE(View(bot).gameObject().activeSelf());
}

class LandingCameraTest : public OutcomeFixture {
protected:
    void SetUp() override {
        OutcomeFixture::SetUp();
        Build<MoveLandingCameraSystem>();
    }
};

TEST_F(LandingCameraTest, DollyShareFollowsTheShareOfTheLandingPath) {
    const Entity player = AddBird(true);
    // The player stands at distance 0, so a value other than 0 shows whether the system moved the
    // camera too early.
    landingCamera->SetPathPosition(0.3f);
    RaceFrame();
    EXPECT_EQ(landingCamera->pathPosition(), 0.3f);  // not landing yet: left where the level put it

    world->Get<LandingComponent>(player);
    for (const auto& [travelled, share] : std::vector<std::pair<float, float>>{{0.0f, 0.0f}, {5.0f, 0.5f},
                                                                               {7.5f, 0.75f}, {10.0f, 1.0f}}) {
        world->Get<CurrentRelativePosition>(player).DistanceFromStart = travelled;
        RaceFrame();
        EXPECT_FLOAT_EQ(landingCamera->pathPosition(), share) << travelled;
    }
}

}  // namespace
}  // namespace Skyvane::Testing
