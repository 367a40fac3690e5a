/*
 * Checks how spawn requests become birds: the components they start with, the view and cameras
 * tied to them, and the trace line each leaves. A test queues SpawnBirdEvent entities and runs a
 * Frame, in which the spawn system consumes them. StartRace already queues the player's own
 * request, so the first Frame yields the player's bird and the first "spawn" line. Bots() and
 * Players() split the birds by the PlayerBird component.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Log.hpp"
#include "tests/game/race/RaceLevel.hpp"
#include "tests/support/LoggedErrors.hpp"

namespace Skyvane {
namespace {

using Engine::Ecs::Entity;
using Testing::RaceLevel;

class SpawnBirdSystemTest : public RaceLevel {
protected:
    void RequestBird(bool isPlayer, int skin, int botNumber) {
        // Get on a fresh entity adds the component, so each call queues one separate request that
        // waits for the next Frame.
        world->Get<SpawnBirdEvent>(world->NewEntity()) = SpawnBirdEvent{isPlayer, skin, botNumber};
    }
    // Measured relative to the bird's root, because the sideways shift is applied to the avatar
    // while the root keeps to the path.
    glm::vec3 AvatarOffset(Entity bird) { return ViewOf(bird).birdAvatar->transform().localPosition(); }
};

TEST_F(SpawnBirdSystemTest, ABirdStartsWithItsComponentsInOrder) {
    std::vector<std::string> added;
    SpawnBirdSystem::BirdStart start;
    start.spline = flightPath;
    start.accuracy = 20.0f;
    start.isPlayer = true;
    // The callback is generic because each component arrives with its own type; typeid ignores
    // references and const, so the names match those of the plain types below.
    SpawnBirdSystem::ForEachStartComponent(start, [&](auto&& component) {
        added.push_back(typeid(component).name());
    });
    const std::vector<std::string> expected{
        typeid(TransformRef).name(), typeid(HorizontalSpeed).name(), typeid(Bird).name(),
        typeid(AngularData).name(),  typeid(MoveInput).name(),       typeid(Speed).name(),
        typeid(Path).name(),         typeid(Position).name(),        typeid(PlayerBird).name()};
    EXPECT_EQ(added, expected);

    start.isPlayer = false;
    added.clear();
    SpawnBirdSystem::ForEachStartComponent(start, [&](auto&& component) { added.push_back(typeid(component).name()); });
    // A bot gets the same sequence without the closing PlayerBird, eight components instead of
    // nine.
    EXPECT_EQ(added, std::vector<std::string>(expected.begin(), expected.end() - 1));
}

TEST_F(SpawnBirdSystemTest, ThePlayersBirdWaitsAtTheStartWithTheCamerasOnIt) {
    StartRace();
    Frame();

    ASSERT_EQ(Players().size(), 1u);
    const Entity bird = Players()[0];
    BirdView& view = ViewOf(bird);
    EXPECT_EQ(view.Entity, bird);
    Engine::Transform& transform = view.transform();
    EXPECT_EQ(world->Get<TransformRef>(bird).value.get(), &transform);
    EXPECT_EQ(transform.position(), FlightStart);
    // The path runs straight from z 10 to z 110 at height 2, so this heading is +z; a dot product
    // of 1 between unit vectors means the bird faces along it.
    const glm::vec3 heading = glm::normalize(flightPath->PointAt(0.01f) - FlightStart);
    EXPECT_NEAR(glm::dot(transform.forward(), heading), 1.0f, 1e-5f);

    EXPECT_EQ(world->Get<HorizontalSpeed>(bird).value, 10.0f);
    EXPECT_EQ(world->Get<AngularData>(bird).currentValue, 0.5f);
    EXPECT_EQ(world->Get<AngularData>(bird).newValue, 0.5f);
    EXPECT_EQ(world->Get<MoveInput>(bird).value, 0.0f);
    const Speed& speed = world->Get<Speed>(bird);
    EXPECT_EQ(speed.forward, 10.0f);
    EXPECT_EQ(speed.vertical, 0.0f);
    // The fixture sets 7 and 8 on TapConfig alone, so these two values show which control
    // configuration was used.
    EXPECT_EQ(speed.upSpeed, 7.0f);
    EXPECT_EQ(speed.downSpeed, 8.0f);
    const Path& path = world->Get<Path>(bird);
    EXPECT_EQ(path.Spline.get(), flightPath);
    // 500 steps have 501 end points. The length below is compared exactly, which needs the same
    // sampling argument of 500.
    EXPECT_EQ(path.Points.size(), 501u);
    EXPECT_EQ(path.Length, flightPath->ApproximateLength(0.0f, 1.0f, 500.0f));
    EXPECT_EQ(world->Get<Position>(bird).value, FlightStart);
    EXPECT_EQ(world->Get<Position>(bird).y, FlightStart.y);
    // The player moves only once its take-off is over.
    EXPECT_FALSE(world->Has<CurrentRelativePosition>(bird));
    EXPECT_EQ(AvatarOffset(bird), glm::vec3(0.0f));

    for (Engine::VirtualCamera* camera : {followCamera, landingCamera}) {
        EXPECT_EQ(camera->Follow.get(), &transform);
        EXPECT_EQ(camera->LookAt.get(), &transform);
    }
}

TEST_F(SpawnBirdSystemTest, BotsAreShiftedSidewaysByTheirNumberAndStartAtOnceOnTheSamePath) {
    StartRace();
    // Lets the player's bird spawn first, so that Players()[0] exists and its trace line comes
    // before those of the bots.
    Frame();
    RequestBird(false, 2, 1);
    RequestBird(false, 1, 2);
    Frame();

    const auto bots = Bots();
    // Must stop the test on a mismatch, since the loop below indexes the two-entry offsets array
    // by bot.
    ASSERT_EQ(bots.size(), 2u);
    const Path& playerPath = world->Get<Path>(Players()[0]);
    // The shift is 0.2 per bot number: 0.2 for bot 1 and 0.4 for bot 2. Bots() returns them in
    // spawn order because the fixture creates its filter before any bird.
    const float offsets[] = {0.2f, 0.4f};
    for (size_t i = 0; i < bots.size(); ++i) {
        const Entity bot = bots[i];
        EXPECT_NEAR(AvatarOffset(bot).x, offsets[i], 1e-6f);
        EXPECT_EQ(world->Get<Path>(bot).Points, playerPath.Points);
        // Unlike the player, which gets this component only after take-off, a bot has it from the
        // spawn on, at the path's first point.
        ASSERT_TRUE(world->Has<CurrentRelativePosition>(bot));
        EXPECT_EQ(world->Get<CurrentRelativePosition>(bot).Point, playerPath.Points[0]);
        EXPECT_EQ(world->Get<CurrentRelativePosition>(bot).DistanceFromStart, 0.0f);
        // Invisible at first, then fading in to the bots' translucency.
        EXPECT_EQ(ViewOf(bot).colorPropertyBlock()->GetColor(BirdView::BaseColor).a, 0.0f);
        EXPECT_EQ(ViewOf(bot).renderer->material().renderQueue(), 3000);
    }
    Frame();
    const float alpha = ViewOf(bots[0]).colorPropertyBlock()->GetColor(BirdView::BaseColor).a;
    EXPECT_GT(alpha, 0.0f);
    EXPECT_LT(alpha, 0.6f);
    const auto spawns = Traced("spawn");
    ASSERT_EQ(spawns.size(), 3u);
    // The frame number is copied from the line itself, so only the other fields are pinned.
    // Comparing whole objects also catches extra fields, and ordered_json makes the key order
    // count.
    EXPECT_EQ(spawns[1], nlohmann::ordered_json({{"frame", spawns[1]["frame"]}, {"type", "spawn"}, {"player", false}, {"skin", 2}, {"bot", 1}}));
    EXPECT_EQ(spawns[2]["bot"], 2);
}

TEST_F(SpawnBirdSystemTest, BotSpeedFactorStaysWithinItsRange) {
    StartRace();
    for (int i = 0; i < 40; ++i) RequestBird(false, 0, 1);
    // A single run serves all 40 bot requests together with the player's own.
    Frame();
    std::set<float> speeds;
    for (Entity bot : Bots()) {
        const float forward = world->Get<Speed>(bot).forward;
        // With a base speed of 10 the factor gives 9.8 to 10.1.
        EXPECT_GE(forward, 10.0f * 0.98f);
        EXPECT_LE(forward, 10.0f * 1.01f);
        speeds.insert(forward);
    }
    // Without this count the range checks above would also pass with no bots at all.
    EXPECT_EQ(Bots().size(), 40u);
    EXPECT_GT(speeds.size(), 30u);  // one draw per bot
}

TEST_F(SpawnBirdSystemTest, ANewSkinReplacesThePlayersBirdAndLeavesTheBotsAlone) {
    StartRace();
    Frame();
    RequestBird(false, 1, 1);
    Frame();
    const Entity oldPlayer = Players().at(0);
    // The Ref outlives the view it points to and reports through alive() whether that view still
    // exists, which a plain reference could not.
    Engine::Ref<BirdView> oldView(&ViewOf(oldPlayer));
    const Entity bot = Bots().at(0);

    RequestBird(true, 3, 0);
    Frame();

    EXPECT_FALSE(world->IsAlive(oldPlayer));
    EXPECT_FALSE(oldView.alive());
    ASSERT_EQ(Players().size(), 1u);
    const Entity newPlayer = Players()[0];
    BirdView& view = ViewOf(newPlayer);
    EXPECT_EQ(view.transform().position(), FlightStart);
    // The cameras must move to the new bird, as the one they followed is destroyed in the same
    // frame.
    EXPECT_EQ(followCamera->Follow.get(), &view.transform());
    EXPECT_EQ(landingCamera->LookAt.get(), &view.transform());
    EXPECT_TRUE(world->IsAlive(bot));
    EXPECT_EQ(Bots().size(), 1u);
    EXPECT_EQ(Traced("spawn").back()["skin"], 3);
}

TEST_F(SpawnBirdSystemTest, ARequestForAMissingSkinIsReportedOnceAndDropped) {
    Testing::ExpectLoggedError expected("SpawnBirdSystem: cannot spawn skin");
    std::vector<std::string> errors;
    auto previous = Engine::Log::SetSink([&](Engine::Log::Level level, const std::string& message) {
        if (level == Engine::Log::Level::Error) errors.push_back(message);
    });
    StartRace();
    Frame();
    const Entity player = Players().at(0);

    // The fixture fills prefabs 0 to 3, so SkinCount, 4, is the first index past the end.
    RequestBird(true, SkinCount, 0);
    RequestBird(false, 0, 1);
    Frame();
    // A request left in the world would be tried again here and log a second error.
    Frame();
    // Put back before the first ASSERT, which returns from the test on failure; the temporary sink
    // refers to the local errors vector.
    Engine::Log::SetSink(previous);

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("skin " + std::to_string(SkinCount)), std::string::npos);
    EXPECT_EQ(world->CountOf<SpawnBirdEvent>(), 0u);
    // The player keeps its bird; the request behind the bad one is still served.
    EXPECT_TRUE(world->IsAlive(player));
    EXPECT_EQ(Bots().size(), 1u);
    // One view for the player and one for the bot: the failed request left no stray object in the
    // scene.
    EXPECT_EQ(Engine::SceneManager::Instance().FindObjectsOfType<BirdView>().size(), 2u);
}

}  // namespace
}  // namespace Skyvane
