#include <gtest/gtest.h>

#include <ostream>

#include "engine/physics/Rigidbody.hpp"
#include "game/outcomes/AnalyzeCollectObjectSystem.hpp"
#include "game/outcomes/AnalyzeCollisionSystem.hpp"
#include "game/outcomes/DeathSystem.hpp"
#include "game/ui/CollectibleView.hpp"
#include "tests/game/outcomes/OutcomeFixture.hpp"

namespace Skyvane::Testing {
namespace {

using Engine::Ecs::Entity;

class AnalyzeCollisionTest : public OutcomeFixture {
protected:
    void SetUp() override {
        OutcomeFixture::SetUp();
        Build<AnalyzeCollisionSystem, DeathSystem, AnalyzeCollectObjectSystem>();
        gameData.State = GameState::Fly;
    }
    // The bird touched `other`, as its view's trigger hook reports it.
    void Touch(Entity bird, Engine::GameObject& other) { View(bird).OnTriggerEnter(*other.GetComponent<Engine::Collider>()); }
    // The schedule's run alone, without physics or the scene's frame.
    void Run() { systems->Run(); }
};

// What one contact becomes, by the touched object's tag and who touched it.
struct ContactCase {
    const char* tag;
    bool player;
    bool boosted;        // a boost is already running
    bool dies;           // DeadEvent seen by DeathSystem, so Dead afterwards
    int collected;       // GameData.Amount after the run (no CollectibleView: 1 per pick-up)
    bool boostRequest;   // SetBoosterEvent left for the booster systems
    bool objectTaken;    // the touched object is destroyed
    bool contactKept;    // OnTriggerEnterEvent still pending after the run
};
std::ostream& operator<<(std::ostream& out, const ContactCase& c) {
    return out << c.tag << (c.player ? " touched by the player" : " touched by a bot") << (c.boosted ? ", boosted" : "");
}

class ContactTableTest : public AnalyzeCollisionTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ContactTableTest, ContactBecomesItsEvent) {
    const ContactCase c = GetParam();
    const Entity bird = AddBird(c.player);
    if (c.boosted) world->Get<Booster>(bird) = Booster{1.0f, 1.5f, 10.0f};
    Engine::GameObject& other = Block(c.tag, {5, 0, 0});
    const Engine::Ref<Engine::GameObject> otherRef(&other);
    Touch(bird, other);

    Run();
    Engine::SceneManager::Instance().EndOfFrame();  // destruction requested in the run happens here

    EXPECT_EQ(world->Has<Dead>(bird), c.dies);
    EXPECT_EQ(gameData.Amount, c.collected);
    EXPECT_EQ(world->Has<SetBoosterEvent>(bird), c.boostRequest);
    EXPECT_EQ(!otherRef.alive(), c.objectTaken);
    EXPECT_EQ(world->Has<OnTriggerEnterEvent>(bird), c.contactKept);
    EXPECT_EQ(world->CountOf<CollectEvent>(), 0u);  // one-frame: gone after the run
}

INSTANTIATE_TEST_SUITE_P(
    Tags, ContactTableTest,
    ::testing::Values(
        //          tag        player boosted dies  coll  boost  taken  kept
        ContactCase{"Death",   true,  false,  true,  0,   false, false, false},
        ContactCase{"Death",   false, false,  true,  0,   false, false, false},
        ContactCase{"Collect", true,  false,  false, 1,   false, true,  false},
        // A bot touching a collectible: nothing counted, the collectible stays, the contact is dropped.
        ContactCase{"Collect", false, false,  false, 0,   false, false, false},
        ContactCase{"Booster", true,  false,  false, 0,   true,  true,  false},
        ContactCase{"Booster", false, false,  false, 0,   true,  false, false},  // bots leave boosters standing
        ContactCase{"Booster", true,  true,   false, 0,   false, false, true},   // waits for the running boost
        ContactCase{"Booster", false, true,   false, 0,   false, false, true},
        ContactCase{"Untagged", true, false,  false, 0,   false, false, false}));

TEST_F(AnalyzeCollisionTest, ContactsWaitForFlyAndCountThen) {
    const Entity bird = AddBird(true);
    Engine::GameObject& obstacle = Block("Death", {5, 0, 0});
    gameData.State = GameState::BeforeFly;
    Touch(bird, obstacle);
    Run();
    EXPECT_FALSE(world->Has<Dead>(bird));
    EXPECT_TRUE(world->Has<OnTriggerEnterEvent>(bird));

    gameData.State = GameState::Fly;
    Run();
    EXPECT_EQ(world->Get<Dead>(bird).reason.get(), &obstacle);
    EXPECT_EQ(Requests(), std::vector<GameState>{GameState::Dead});
}

// Only the latest contact of a bird is classified: a collectible then an obstacle kills without counting.
TEST_F(AnalyzeCollisionTest, OnlyTheLastContactBeforeARunCounts) {
    const Entity bird = AddBird(true);
    Engine::GameObject& coin = Block("Collect", {5, 0, 0});
    const Engine::Ref<Engine::GameObject> coinRef(&coin);
    Engine::GameObject& first = Block("Death", {6, 0, 0});
    Engine::GameObject& second = Block("Death", {7, 0, 0});
    const Engine::Ref<Engine::GameObject> secondRef(&second);
    Touch(bird, coin);
    Touch(bird, first);
    Touch(bird, second);
    Run();
    Engine::SceneManager::Instance().EndOfFrame();
    EXPECT_EQ(world->Get<Dead>(bird).reason.get(), &second);
    EXPECT_EQ(gameData.Amount, 0);
    EXPECT_TRUE(coinRef.alive());
}

// A waiting booster contact takes effect in the first run after the boost has ended, and then the player
// takes that booster. A boosted bot's waiting contact does not hold up the player's.
TEST_F(AnalyzeCollisionTest, WaitingBoosterContactStartsWhenTheBoostEnds) {
    const Entity bot = AddBird(false);
    const Entity player = AddBird(true);
    world->Get<Booster>(bot) = Booster{5.0f, 1.5f, 10.0f};
    world->Get<Booster>(player) = Booster{0.5f, 1.5f, 10.0f};
    Engine::GameObject& second = Block("Booster", {5, 0, 0});
    const Engine::Ref<Engine::GameObject> secondRef(&second);
    Engine::GameObject& coin = Block("Collect", {6, 0, 0});
    Touch(bot, second);
    Touch(player, second);
    for (int run = 0; run < 3; ++run) Run();
    EXPECT_FALSE(world->Has<SetBoosterEvent>(player));
    EXPECT_TRUE(secondRef.alive());

    world->Del<Booster>(player);  // the boost ran out
    Run();
    Engine::SceneManager::Instance().EndOfFrame();
    EXPECT_TRUE(world->Has<SetBoosterEvent>(player));
    EXPECT_FALSE(secondRef.alive());

    // The bot's contact points at a booster that is gone now: it waits harmlessly, and the player's
    // contacts go on being handled.
    Touch(player, coin);
    Run();
    EXPECT_EQ(gameData.Amount, 1);
    EXPECT_TRUE(world->Has<OnTriggerEnterEvent>(bot));
    EXPECT_FALSE(world->Has<SetBoosterEvent>(bot));
}

// A collectible counts once: a pick-up that reaches the run after the collectible was taken and has gone at the
// end of its frame counts nothing (and is used up).
TEST_F(AnalyzeCollisionTest, ACollectibleCountsOnceEvenWhenAPickUpOfItComesAfterItHasGone) {
    const Entity bird = AddBird(true);
    Engine::GameObject& coin = Block("Collect", {5, 0, 0});
    const Engine::Ref<Engine::GameObject> coinRef(&coin);
    Touch(bird, coin);
    Run();
    Engine::SceneManager::Instance().EndOfFrame();
    ASSERT_EQ(gameData.Amount, 1);
    ASSERT_FALSE(coinRef.alive());

    world->Get<CollectEvent>(world->NewEntity()).other = coinRef;
    Run();
    EXPECT_EQ(gameData.Amount, 1);
    EXPECT_EQ(world->CountOf<CollectEvent>(), 0u);
}

// The collectible's view sits on the parent and the collider on a child: the child goes, the parent stays.
TEST_F(AnalyzeCollisionTest, CollectibleValueComesFromTheNearestViewAbove) {
    const Entity bird = AddBird(true);
    Engine::GameObject& root = Engine::SceneManager::Instance().Create("Gem");
    const Engine::Ref<Engine::GameObject> rootRef(&root);
    auto& view = root.AddComponent<CollectibleView>();
    view.Amount = 5;
    Engine::GameObject& marker = Engine::SceneManager::Instance().Create("Marker");
    view.ProgressBarImage = &marker.AddComponent<Engine::Image>();
    Engine::GameObject& shape = Block("Collect", {5, 0, 0});
    const Engine::Ref<Engine::GameObject> shapeRef(&shape);
    shape.transform().SetParent(&root.transform());
    Touch(bird, shape);

    Run();
    Engine::SceneManager::Instance().EndOfFrame();
    EXPECT_EQ(gameData.Amount, 5);
    EXPECT_EQ(view.ProgressBarImage->color, glm::vec4(0, 1, 0, 1));
    EXPECT_FALSE(shapeRef.alive());
    EXPECT_TRUE(rootRef.alive());
}

// The whole way from Bullet: birds fly through trigger boxes, their views report the contacts, the run sorts
// them. The bot's pass through a collectible counts nothing.
TEST_F(AnalyzeCollisionTest, RealTriggerContactsReachTheRace) {
    const Entity player = AddBird(true, {0, 0, 0});
    const Entity bot = AddBird(false, {0, 0, 20});
    Engine::GameObject& playerCoin = Block("Collect", {0, 0, 3});
    const Engine::Ref<Engine::GameObject> playerCoinRef(&playerCoin);
    Engine::GameObject& botCoin = Block("Collect", {0, 0, 23});
    const Engine::Ref<Engine::GameObject> botCoinRef(&botCoin);
    Engine::GameObject& obstacle = Block("Death", {0, 0, 6});
    RaceFrame();
    for (int frame = 1; frame <= 8; ++frame) {
        // The birds' bodies are kinematic: their transforms carry them forward.
        for (Entity bird : {player, bot}) {
            Engine::Transform& t = View(bird).transform();
            t.SetPosition(t.position() + glm::vec3(0, 0, 1));
        }
        RaceFrame();
    }
    EXPECT_EQ(gameData.Amount, 1);
    EXPECT_FALSE(playerCoinRef.alive());
    EXPECT_TRUE(botCoinRef.alive());
    EXPECT_EQ(world->Get<Dead>(player).reason.get(), &obstacle);
    EXPECT_FALSE(world->Has<Dead>(bot));
}

}  // namespace
}  // namespace Skyvane::Testing
