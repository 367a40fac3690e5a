#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/ecs/Systems.hpp"
#include "engine/scene/Time.hpp"
#include "game/core/Components.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/GameData.hpp"
#include "game/flight/MoveSystem.hpp"

namespace Skyvane::Testing {
namespace {

using Engine::Ecs::Entity;

// Counts, in the same run, the birds MoveSystem has just finished.
struct FinishedProbe : Engine::Ecs::System {
    void Inject(Engine::Ecs::Injector& in) override { world = &in.GetWorld(); }
    void Run() override { seen = world->CountOf<FinishedEvent>(); }
    const char* Name() const override { return "FinishedProbe"; }
    Engine::Ecs::World* world = nullptr;
    size_t seen = 0;
};

class MoveSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto move = std::make_unique<MoveSystem>();
        system = move.get();
        auto probe = std::make_unique<FinishedProbe>();
        this->probe = probe.get();
        systems.Add(std::move(move)).Add(std::move(probe)).OneFrame<FinishedEvent>();
        systems.Inject(&data).Inject(&configuration);
        systems.Init();
        data.State = GameState::Fly;
    }
    void TearDown() override { systems.Destroy(); }

    // A bird standing at `point` on segment `index` of `points`, shown at height y.
    Entity Bird(std::vector<glm::vec3> points, glm::vec3 point, int index, float travelled, float forward,
                float vertical = 0.0f, float y = 0.0f, float length = -1.0f) {
        const Entity e = world.NewEntity();
        world.Get<Speed>(e) = Speed{forward, vertical, 0.0f, 0.0f};
        world.Get<Position>(e) = Position{glm::vec3(point.x, y, point.z), y};
        Path& path = world.Get<Path>(e);
        path.Points = std::move(points);
        path.Length = length;
        world.Get<CurrentRelativePosition>(e) = CurrentRelativePosition{index, point, travelled};
        return e;
    }
    void Frame(float dt) {
        Engine::Time::BeginFrame(dt);
        systems.Run();
    }
    const CurrentRelativePosition& At(Entity e) { return world.Get<CurrentRelativePosition>(e); }
    const Position& Pos(Entity e) { return world.Get<Position>(e); }

    const std::vector<glm::vec3> line{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    Engine::Ecs::World world;
    Engine::Ecs::Systems systems{world};
    GameData data;
    Configuration configuration;
    MoveSystem* system = nullptr;
    FinishedProbe* probe = nullptr;
};

// The frame's travel dt * forward is shared between the vertical step (held to +-D) and the path.
TEST_F(MoveSystemTest, TravelIsSharedBetweenHeightAndPath) {
    struct Case {
        float forward, vertical, dt;
        float advance, climb;
    };
    const Case cases[] = {
        {10.0f, 0.0f, 0.02f, 0.2f, 0.0f},
        {10.0f, 6.0f, 0.02f, 0.16f, 0.12f},
        {10.0f, -6.0f, 0.02f, 0.16f, -0.12f},
        {10.0f, 100.0f, 0.02f, 0.0f, 0.2f},    // straight up by D
        {10.0f, -100.0f, 0.02f, 0.0f, -0.2f},  // straight down by D
        {0.0f, 6.0f, 0.02f, 0.0f, 0.0f},       // no speed, no movement at all
        {10.0f, 6.0f, 0.0f, 0.0f, 0.0f},       // no time
    };
    for (const Case& c : cases) {
        const Entity e = Bird(line, {0.5f, 0, 0}, 0, 0.5f, c.forward, c.vertical, 4.0f);
        world.Get<Position>(e).value = glm::vec3(9.0f, 9.0f, 9.0f);  // x and z are rewritten from the path
        Frame(c.dt);
        EXPECT_NEAR(At(e).Point.x, 0.5f + c.advance, 1e-6f) << c.forward << " " << c.vertical << " " << c.dt;
        EXPECT_EQ(At(e).Index, 0);
        EXPECT_NEAR(At(e).DistanceFromStart, 0.5f + c.advance, 1e-6f);
        EXPECT_EQ(Pos(e).value.x, At(e).Point.x);
        EXPECT_EQ(Pos(e).value.z, 0.0f);
        EXPECT_NEAR(Pos(e).y, 4.0f + c.climb, 1e-6f);
        EXPECT_EQ(Pos(e).value.y, Pos(e).y);
        world.DelEntity(e);
    }
}

TEST_F(MoveSystemTest, StepCrossesSegments) {
    const Entity e = Bird(line, {0.5f, 0, 0}, 0, 0.5f, 60.0f);  // s = 1.2
    Frame(0.02f);
    EXPECT_EQ(At(e).Index, 1);
    EXPECT_NEAR(At(e).Point.x, 1.7f, 1e-6f);
    EXPECT_NEAR(At(e).DistanceFromStart, 1.7f, 1e-6f);
    EXPECT_NEAR(Pos(e).value.x, 1.7f, 1e-6f);
    EXPECT_EQ(Pos(e).value.z, 0.0f);
    EXPECT_FALSE(world.Has<Finished>(e));
}

TEST_F(MoveSystemTest, FollowsTheSegmentDirectionInThreeDimensions) {
    const Entity e = Bird({{0, 0, 0}, {0, 3, 4}, {0, 3, 14}}, {0, 0, 0}, 0, 0.0f, 10.0f / 0.5f);  // s = 10
    Frame(0.5f);
    EXPECT_EQ(At(e).Index, 1);
    EXPECT_NEAR(At(e).Point.z, 9.0f, 1e-5f);  // 5 along the first segment, 5 along the second
    EXPECT_NEAR(At(e).Point.y, 3.0f, 1e-6f);
    EXPECT_NEAR(At(e).DistanceFromStart, 10.0f, 1e-5f);
    EXPECT_EQ(Pos(e).value.y, 0.0f);  // the path's own height never reaches the bird directly
}

TEST_F(MoveSystemTest, ArrivalOnTheLastSegment) {
    const Entity e = Bird(line, {2.5f, 0, 0}, 2, 2.5f, 30.0f, 0.0f, 5.0f, 3.25f);  // s = 0.6 > gap 0.5
    world.Get<Position>(e).value = glm::vec3(7.0f, 8.0f, 9.0f);
    Frame(0.02f);
    EXPECT_EQ(At(e).Point, glm::vec3(3, 0, 0));
    EXPECT_EQ(At(e).Index, 3);
    EXPECT_EQ(At(e).DistanceFromStart, 3.25f);  // the path's measured length, not the polyline's
    EXPECT_TRUE(world.Has<Finished>(e));
    EXPECT_EQ(probe->seen, 1u);  // seen by a later system in the same run...
    EXPECT_FALSE(world.Has<FinishedEvent>(e));  // ...and gone at its end
    EXPECT_EQ(Pos(e).value, glm::vec3(7.0f, 8.0f, 9.0f));
    EXPECT_EQ(Pos(e).y, 5.0f);

    // A finished bird is left alone.
    Frame(0.02f);
    EXPECT_EQ(probe->seen, 0u);
    EXPECT_EQ(At(e).Index, 3);
}

TEST_F(MoveSystemTest, StepPastTheEndEndsOnTheLastPoint) {
    const Entity e = Bird(line, {0.25f, 0, 0}, 0, 0.25f, 500.0f, 0.0f, 1.0f, 3.5f);
    Frame(0.02f);
    EXPECT_EQ(At(e).Index, 3);
    EXPECT_EQ(At(e).Point, glm::vec3(3, 0, 0));
    EXPECT_EQ(At(e).DistanceFromStart, 3.5f);
    EXPECT_TRUE(world.Has<Finished>(e));
    EXPECT_EQ(Pos(e).value.x, 0.25f);
}

TEST_F(MoveSystemTest, StepThatExactlyReachesAPoint) {
    // Onto an inner point: the bird stands on it and goes on with a step of 0.
    const Entity inner = Bird(line, {0, 0, 0}, 0, 0.0f, 2.0f);
    // Onto the last point of a two-point path: that is arrival.
    const Entity two = Bird({{0, 0, 0}, {1, 0, 0}}, {0, 0, 0}, 0, 0.0f, 2.0f, 0.0f, 0.0f, 1.0f);
    Frame(0.5f);  // s = 1
    EXPECT_EQ(At(inner).Index, 1);
    EXPECT_EQ(At(inner).Point, glm::vec3(1, 0, 0));
    EXPECT_EQ(At(inner).DistanceFromStart, 1.0f);
    EXPECT_EQ(Pos(inner).value.x, 1.0f);
    EXPECT_FALSE(world.Has<Finished>(inner));
    EXPECT_EQ(At(two).Index, 1);
    EXPECT_TRUE(world.Has<Finished>(two));
}

TEST_F(MoveSystemTest, TwoPointPathArrivesWhenTheStepReachesTheRest) {
    const Entity e = Bird({{0, 0, 0}, {1, 0, 0}}, {0, 0, 0}, 0, 0.0f, 30.0f, 0.0f, 0.0f, 1.0f);  // s = 0.6
    Frame(0.02f);
    EXPECT_FALSE(world.Has<Finished>(e));
    EXPECT_NEAR(At(e).Point.x, 0.6f, 1e-6f);
    Frame(0.02f);
    EXPECT_TRUE(world.Has<Finished>(e));
    EXPECT_EQ(At(e).Point, glm::vec3(1, 0, 0));
    EXPECT_NEAR(Pos(e).value.x, 0.6f, 1e-6f);
}

TEST_F(MoveSystemTest, ZeroLengthSegmentsArePassed) {
    const Entity e = Bird({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 0, 0}, 0, 0.0f, 1.0f);
    Frame(0.5f);
    EXPECT_EQ(At(e).Index, 2);
    EXPECT_EQ(At(e).Point, glm::vec3(0.5f, 0, 0));
    EXPECT_FALSE(std::isnan(Pos(e).value.x));
    // A bird standing still on a zero-length segment stays put.
    const Entity still = Bird({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}}, {0, 0, 0}, 0, 0.0f, 0.0f);
    Frame(0.5f);
    EXPECT_EQ(At(still).Point, glm::vec3(0, 0, 0));
    EXPECT_EQ(At(still).Index, 1);
}

TEST_F(MoveSystemTest, LandingHeightTrailsThePathForThePlayerOnly) {
    const std::vector<glm::vec3> slope{{0, 10, 0}, {1, 9, 0}, {2, 8, 0}, {3, 7, 0}};
    const Entity player = Bird(slope, {0, 10, 0}, 0, 0.0f, 10.0f, 6.0f, 3.0f, 4.0f);
    world.Get<PlayerBird>(player);
    const Entity bot = Bird(slope, {0, 10, 0}, 0, 0.0f, 10.0f, 6.0f, 3.0f, 4.0f);
    data.State = GameState::FinishAnimation;

    Frame(0.02f);
    EXPECT_EQ(Pos(player).y, 10.0f);  // the path's height where the frame began
    EXPECT_NEAR(Pos(player).value.y, 3.12f, 1e-6f);
    EXPECT_NEAR(At(player).DistanceFromStart, 0.16f, 1e-6f);  // the vertical speed still shortens the step
    EXPECT_NEAR(Pos(bot).y, 3.12f, 1e-6f);
    const float h1 = At(player).Point.y;
    EXPECT_LT(h1, 10.0f);
    Frame(0.02f);
    EXPECT_EQ(Pos(player).y, h1);

    // Outside the landing the player climbs like anyone else.
    data.State = GameState::Fly;
    const float y = Pos(player).y;
    Frame(0.02f);
    EXPECT_NEAR(Pos(player).y, y + 0.12f, 1e-6f);
}

TEST_F(MoveSystemTest, IndexAtTheLastPointIsAnError) {
    const Entity e = Bird(line, {3, 0, 0}, 3, 3.0f, 10.0f);
    Engine::Time::BeginFrame(0.02f);
    EXPECT_THROW(system->Run(), std::out_of_range);
    world.DelEntity(e);
    const Entity single = Bird({{0, 0, 0}}, {0, 0, 0}, 0, 0.0f, 10.0f);
    EXPECT_THROW(system->Run(), std::out_of_range);
    world.DelEntity(single);
    Bird(line, {0, 0, 0}, -1, 0.0f, 10.0f);
    EXPECT_THROW(system->Run(), std::out_of_range);
}

TEST(MoveSystemSetupTest, NeedsGameData) {
    Engine::Ecs::World world;
    Engine::Ecs::Systems systems(world);
    auto move = std::make_unique<MoveSystem>();
    MoveSystem& system = *move;
    systems.Add(std::move(move));
    systems.Init();
    EXPECT_THROW(system.Run(), std::logic_error);
}

TEST_F(MoveSystemTest, OnlyBirdsWithEveryMovementComponentMove) {
    const Entity grounded = Bird(line, {0, 0, 0}, 0, 0.0f, 10.0f);
    world.Del<CurrentRelativePosition>(grounded);  // spawned but not yet flying
    const Entity flying = Bird(line, {0, 0, 0}, 0, 0.0f, 10.0f);
    Frame(0.02f);
    EXPECT_EQ(Pos(grounded).value.x, 0.0f);
    EXPECT_NEAR(Pos(flying).value.x, 0.2f, 1e-6f);
}

}  // namespace
}  // namespace Skyvane::Testing
