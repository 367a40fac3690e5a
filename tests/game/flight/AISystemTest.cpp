// Bot steering: which booster a bot aims at, the dead band, the fixed offset from afar and none up close,
// holding after the last booster, and a booster the player has taken.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "engine/ecs/Systems.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/core/Components.hpp"
#include "game/core/GameData.hpp"
#include "game/flight/AISystem.hpp"
#include "game/ui/BirdView.hpp"
#include "game/ui/BoosterView.hpp"
#include "tests/support/EngineReset.hpp"

namespace Skyvane::Testing {
namespace {

using Engine::Ecs::Entity;

struct ClosestCase {
    float time;
    std::vector<float> boosters;
    int expected;
};

TEST(AISystemClosestBooster, PicksTheNearestBoosterStrictlyAheadWithinOne) {
    const std::vector<ClosestCase> cases{
        {0.3f, {0.2f, 0.5f, 0.8f}, 1},
        {0.45f, {0.2f, 0.5f, 0.8f}, 1},
        {0.1f, {0.2f, 0.5f, 0.8f}, 0},
        {0.2f, {0.2f, 0.5f, 0.8f}, 1},   // a booster exactly at the bot is behind it
        {0.85f, {0.2f, 0.5f, 0.8f}, -1}, // past the last one
        {0.3f, {0.8f, 0.5f}, 1},         // nearest, not first
        {0.3f, {0.5f, 0.5f}, 0},         // a tie goes to the lower index
        {0.0f, {1.0f}, -1},              // one whole path ahead is beyond the search
        {0.0f, {0.999f}, 0},
        {0.3f, {}, -1},
    };
    for (const ClosestCase& c : cases)
        EXPECT_EQ(AISystem::GetClosestBoosterIndex(c.time, c.boosters), c.expected) << "time " << c.time;
}

TEST(AISystemMoveToPoint, SteersOnlyOutsideTheDeadBandAndOnlyByHeight) {
    const struct {
        float targetY;
        float input;
    } cases[]{{0.33f, 0.001f}, {0.331f, 0.33f}, {-0.33f, 0.001f}, {-0.331f, -0.33f}, {0.0f, 0.001f}, {7.0f, 0.33f}};
    for (const auto& c : cases) {
        MoveInput input{0.5f};
        // The target lies far off sideways and ahead: only the heights count.
        AISystem::MoveToPoint({40.0f, c.targetY, -25.0f}, {0.0f, 0.0f, 0.0f}, input);
        EXPECT_EQ(input.value, c.input) << "target height " << c.targetY;
    }
}

TEST(AISystemHeightOffset, FixedPerIdentityAndBoosterWithinTwoAndSometimesZero) {
    std::set<double> seen;
    int zeros = 0;
    for (int64_t id = 0; id < 1000; ++id) {
        const double offset = AISystem::HeightOffset(id, 1);
        EXPECT_EQ(offset, AISystem::HeightOffset(id, 1));
        EXPECT_GT(offset, -2.0);
        EXPECT_LT(offset, 2.0);
        zeros += offset == 0.0;
        seen.insert(offset);
    }
    EXPECT_GT(zeros, 100);            // n = 0 for about a fifth of the seeds
    EXPECT_GT(seen.size(), 700u);     // the others differ
    // The seed is identity + booster index.
    EXPECT_EQ(AISystem::HeightOffset(41, 2), AISystem::HeightOffset(42, 1));
}

// Boosters at t 0.2, 0.5 and 0.8 standing at heights 0, 10 and 20; bots on a path 100 long.
class AISystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        const float heights[] = {0.0f, 10.0f, 20.0f};
        const float times[] = {0.2f, 0.5f, 0.8f};
        for (int i = 0; i < 3; ++i) {
            Engine::GameObject& object = Engine::SceneManager::Instance().Create("Booster");
            object.transform().SetPosition({0.0f, heights[i], times[i] * 100.0f});
            gameData.Boosters.emplace_back(&object.AddComponent<BoosterView>(), times[i]);
        }
        systems.Add(std::make_unique<AISystem>()).Inject(&gameData);
        systems.Init();
    }
    void TearDown() override {
        systems.Destroy();
        ResetEngine();  // the scene goes while the fixture it points into still stands
    }

    // A bot at progress fraction p and height y, with a view whose offset for booster 1 is at least 1 in size,
    // so aiming with or without it gives different answers.
    Entity Bot(float p, float y) {
        BirdView* view = nullptr;
        do view = &Engine::SceneManager::Instance().Create("Bot").AddComponent<BirdView>();
        while (std::fabs(AISystem::HeightOffset(view->GetInstanceID(), 1)) < 1.0);
        view->transform().SetPosition({0.0f, y, p * 100.0f});
        const Entity e = world.NewEntity();
        world.Get<Bird>(e).value = view;
        world.Get<MoveInput>(e).value = -0.5f;  // last frame's input
        world.Get<Path>(e).Length = 100.0f;
        world.Get<CurrentRelativePosition>(e).DistanceFromStart = p * 100.0f;
        return e;
    }
    float OffsetFor(Entity bot, int k) {
        return static_cast<float>(AISystem::HeightOffset(world.Get<Bird>(bot).value->GetInstanceID(), k));
    }
    void SetHeight(Entity bot, float y) {
        Engine::Transform& t = world.Get<Bird>(bot).value->transform();
        t.SetPosition({0.0f, y, t.position().z});
    }
    float InputAfterRun(Entity bot) {
        systems.Run();
        return world.Get<MoveInput>(bot).value;
    }

    GameData gameData;
    Engine::Ecs::World world;
    Engine::Ecs::Systems systems{world};
};

TEST_F(AISystemTest, ANewBotGetsTheRacesBoostersAndThePlayerIsLeftAlone) {
    const Entity bot = Bot(0.3f, 0.0f);
    const Entity player = Bot(0.3f, 0.0f);
    world.Get<PlayerBird>(player);

    systems.Run();

    ASSERT_TRUE(world.Has<BirdAI>(bot));
    EXPECT_EQ(world.Get<BirdAI>(bot).Boosters, gameData.Boosters);
    EXPECT_EQ(world.Get<MoveInput>(bot).value, 0.33f);
    EXPECT_FALSE(world.Has<BirdAI>(player));
    EXPECT_EQ(world.Get<MoveInput>(player).value, -0.5f);
}

// At p = 0.3 the bot aims at the booster at 0.5 (k = 1), still 0.2 away, so at its height plus the bot's offset.
TEST_F(AISystemTest, FromAfarTheBotAimsAtItsOffsetFromTheNextBooster) {
    const Entity bot = Bot(0.3f, 0.0f);
    const float target = 10.0f + OffsetFor(bot, 1);

    SetHeight(bot, target - 0.3f);
    EXPECT_EQ(InputAfterRun(bot), 0.001f);
    SetHeight(bot, target - 0.4f);
    EXPECT_EQ(InputAfterRun(bot), 0.33f);
    SetHeight(bot, target + 0.4f);
    EXPECT_EQ(InputAfterRun(bot), -0.33f);
}

// At p = 0.45 the booster at 0.5 is within the homing window: the bot aims at the booster's own height.
TEST_F(AISystemTest, WithinTheHomingWindowTheBotAimsAtTheBoosterItself) {
    const Entity bot = Bot(0.45f, 10.0f - 0.3f);
    EXPECT_EQ(InputAfterRun(bot), 0.001f);
    SetHeight(bot, 10.0f - 0.4f);
    EXPECT_EQ(InputAfterRun(bot), 0.33f);
}

TEST_F(AISystemTest, PastTheLastBoosterTheBotHoldsItsHeight) {
    const Entity bot = Bot(0.85f, -30.0f);
    EXPECT_EQ(InputAfterRun(bot), 0.001f);
}

// The player takes the booster two bots are aiming at. Each of them holds its height until it has passed
// where the booster stood; a third bot aiming at another booster is still steered in the same frames.
TEST_F(AISystemTest, BotsAimingAtATakenBoosterHoldAndTheOthersAreStillSteered) {
    const Entity first = Bot(0.3f, -20.0f);
    const Entity second = Bot(0.35f, -20.0f);
    const Entity third = Bot(0.55f, -20.0f);
    systems.Run();
    ASSERT_EQ(world.Get<MoveInput>(second).value, 0.33f);

    Engine::DestroyImmediate(&gameData.Boosters[1].first->gameObject());
    SetHeight(third, 40.0f);
    systems.Run();

    EXPECT_EQ(world.Get<MoveInput>(first).value, 0.001f);
    EXPECT_EQ(world.Get<MoveInput>(second).value, 0.001f);
    EXPECT_EQ(world.Get<MoveInput>(third).value, -0.33f);

    // Past 0.5 the first bot aims at the booster at 0.8 again.
    world.Get<CurrentRelativePosition>(first).DistanceFromStart = 51.0f;
    EXPECT_EQ(InputAfterRun(first), 0.33f);
}

}  // namespace
}  // namespace Skyvane::Testing
