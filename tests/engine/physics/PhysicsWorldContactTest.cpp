// Enter events of the physics world: triggers, solid contacts, resting bodies, removal and disabling.
#include "engine/physics/PhysicsWorld.hpp"

#include <gtest/gtest.h>

namespace Skyvane::Engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

BodyDesc Kinematic(ShapeDesc shape, glm::vec3 position) {
    BodyDesc d;
    d.shape = std::move(shape);
    d.position = position;
    d.motion = MotionKind::Kinematic;
    return d;
}

BodyDesc Static(ShapeDesc shape, glm::vec3 position, bool trigger = false, std::string tag = {}) {
    BodyDesc d;
    d.shape = std::move(shape);
    d.position = position;
    d.trigger = trigger;
    d.tag = std::move(tag);
    return d;
}

// A kinematic sphere and a trigger box at the origin; MoveTo steps one frame with the sphere at x.
struct TriggerFixture : ::testing::Test {
    PhysicsWorld world;
    BodyId bird = world.Add(Kinematic(ShapeDesc::Sphere(0.5f), {-5, 0, 0}));
    BodyId ring = world.Add(Static(ShapeDesc::Box({1, 1, 1}), {0, 0, 0}, true, "Booster"));

    std::vector<ContactEvent> MoveTo(float x) {
        world.SetPose(bird, {x, 0, 0}, glm::quat(1, 0, 0, 0));
        world.Step(kFrame);
        return world.ContactEvents();
    }
    // Sweeps the sphere from x0 to x1 in steps of dx and counts the enters along the way.
    int Sweep(float x0, float x1, float dx) {
        int enters = 0;
        const int n = int(std::round((x1 - x0) / dx));
        for (int i = 0; i <= n; ++i) enters += int(MoveTo(x0 + dx * i).size());
        return enters;
    }
};

TEST_F(TriggerFixture, EnterIsReportedOnceWhileInsideAndAgainAfterLeaving) {
    EXPECT_EQ(Sweep(-5.0f, -2.0f, 0.25f), 0) << "no contact while still apart";

    // Crossing into the box: exactly one enter, naming both bodies, flagged as a trigger contact.
    std::vector<ContactEvent> all;
    for (float x = -1.75f; x <= 0.0f; x += 0.25f) {
        auto e = MoveTo(x);
        all.insert(all.end(), e.begin(), e.end());
    }
    ASSERT_EQ(all.size(), 1u);
    EXPECT_TRUE(all[0].trigger);
    EXPECT_TRUE((all[0].a == bird && all[0].b == ring) || (all[0].a == ring && all[0].b == bird));
    EXPECT_EQ(world.Tag(all[0].a == ring ? all[0].a : all[0].b), "Booster");

    for (int i = 0; i < 30; ++i) EXPECT_TRUE(MoveTo(0.0f).empty()) << "staying inside, frame " << i;
    EXPECT_EQ(Sweep(0.0f, 5.0f, 0.25f), 0) << "leaving reports nothing";
    EXPECT_EQ(Sweep(5.0f, 0.0f, -0.25f), 1) << "re-entering is a new enter";
}

TEST_F(TriggerFixture, FastCrossingBetweenTwoFramesIsMissedButLandingInsideIsNot) {
    // Bodies are tested where they are, not swept: a jump over the box is not an enter...
    EXPECT_TRUE(MoveTo(5.0f).empty());
    // ...a jump into it is.
    EXPECT_EQ(MoveTo(0.5f).size(), 1u);
}

TEST_F(TriggerFixture, TriggersTurnedOrMovedEachFrameStillReportTheEnter) {
    // A spinning sphere (its bounds never change) and a box that turns and drifts: each is met once.
    const BodyId pickup = world.Add(Static(ShapeDesc::Sphere(0.5f), {0, 0, 4}, true));
    const BodyId gate = world.Add(Static(ShapeDesc::Box({1, 1, 1}), {0, 0, 8}, true));
    int pickupEnters = 0, gateEnters = 0;
    for (int frame = 0; frame < 80; ++frame) {
        const glm::quat turn = glm::angleAxis(0.1f * static_cast<float>(frame), glm::vec3(0, 1, 0));
        world.SetPose(pickup, {0, 0, 4}, turn);
        world.SetPose(gate, {0, 0.01f * static_cast<float>(frame), 8}, turn);
        world.SetPose(bird, {0, 0, -2.0f + 0.2f * static_cast<float>(frame)}, glm::quat(1, 0, 0, 0));
        world.Step(kFrame);
        for (const ContactEvent& e : world.ContactEvents()) {
            pickupEnters += e.a == pickup || e.b == pickup;
            gateEnters += e.a == gate || e.b == gate;
        }
    }
    EXPECT_EQ(pickupEnters, 1);
    EXPECT_EQ(gateEnters, 1);
}

TEST_F(TriggerFixture, FrameShorterThanOneSubStepStillSeesTheEnter) {
    world.SetPose(bird, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    world.Step(PhysicsWorld::kSubStep * 0.25f);
    EXPECT_EQ(world.ContactEvents().size(), 1u);
    world.Step(0.0f);
    EXPECT_TRUE(world.ContactEvents().empty());
}

TEST_F(TriggerFixture, RemovedTriggerGivesNoEventsAndItsIdGoesStale) {
    world.Remove(ring);
    EXPECT_TRUE(MoveTo(0.0f).empty());
    EXPECT_FALSE(world.Contains(ring));
    EXPECT_FALSE(world.Remove(ring));
    EXPECT_THROW(world.GetPose(ring), std::out_of_range);
    EXPECT_THROW(world.Tag(ring), std::out_of_range);

    // The freed slot is reused under a new id; the old id stays stale.
    BodyId again = world.Add(Static(ShapeDesc::Box({1, 1, 1}), {0, 0, 0}, true));
    EXPECT_EQ(again.index, ring.index);
    EXPECT_NE(again, ring);
    EXPECT_FALSE(world.Contains(ring));
    EXPECT_EQ(MoveTo(0.1f).size(), 1u);
}

TEST_F(TriggerFixture, RemovingABodyAfterTheStepDropsItsPendingEvents) {
    ASSERT_EQ(MoveTo(0.0f).size(), 1u);
    world.Remove(bird);
    EXPECT_TRUE(world.ContactEvents().empty());
    world.Step(kFrame);
    EXPECT_TRUE(world.ContactEvents().empty());
}

TEST_F(TriggerFixture, DisabledBodyLeavesTheSimulationAndReentersOnEnable) {
    ASSERT_EQ(MoveTo(0.0f).size(), 1u);
    world.SetEnabled(ring, false);
    EXPECT_FALSE(world.IsEnabled(ring));
    EXPECT_TRUE(MoveTo(0.0f).empty());
    EXPECT_FALSE(world.Raycast({0.8f, 5, 0.8f}, {0, -1, 0}).has_value()) << "rays skip disabled bodies";

    world.SetEnabled(ring, true);
    EXPECT_TRUE(world.Raycast({0.8f, 5, 0.8f}, {0, -1, 0}).has_value());
    EXPECT_EQ(MoveTo(0.0f).size(), 1u) << "still overlapping when it comes back: a new enter";
    EXPECT_TRUE(MoveTo(0.0f).empty());
}

TEST_F(TriggerFixture, IgnoredPairStaysQuietThroughRebuildsUntilRestored) {
    world.IgnoreCollision(bird, ring);
    EXPECT_TRUE(world.IsCollisionIgnored(ring, bird));
    EXPECT_TRUE(MoveTo(0.0f).empty());
    world.SetShape(bird, ShapeDesc::Sphere(0.6f));   // new Bullet object for the bird
    world.MakeDynamic(ring, 1.0f);                   // and for the ring
    world.SetUseGravity(ring, false);
    EXPECT_TRUE(MoveTo(0.0f).empty());
    world.SetEnabled(ring, false);
    world.SetEnabled(ring, true);
    EXPECT_TRUE(MoveTo(0.0f).empty());

    world.IgnoreCollision(bird, ring, false);
    EXPECT_EQ(MoveTo(0.0f).size(), 1u);

    // Ignoring a pair that is already touching: no further events, and a removed partner leaves no trace.
    world.IgnoreCollision(bird, ring);
    world.Remove(ring);
    EXPECT_TRUE(MoveTo(0.0f).empty());
    BodyId next = world.Add(Static(ShapeDesc::Box({1, 1, 1}), {0, 0, 0}, true));
    EXPECT_FALSE(world.IsCollisionIgnored(bird, next));
    EXPECT_EQ(MoveTo(0.0f).size(), 1u);
}

TEST(PhysicsWorldContact, KinematicBodyHittingStaticSolidGivesOneCollisionEnter) {
    PhysicsWorld world;
    BodyId bird = world.Add(Kinematic(ShapeDesc::Sphere(0.5f), {0, 3, 0}));
    BodyId wall = world.Add(Static(ShapeDesc::Box({5, 1, 5}), {0, 0, 0}));
    int enters = 0;
    for (float y = 3.0f; y >= 1.2f; y -= 0.05f) {
        world.SetPose(bird, {0, y, 0}, glm::quat(1, 0, 0, 0));
        world.Step(kFrame);
        for (const ContactEvent& e : world.ContactEvents()) {
            ++enters;
            EXPECT_FALSE(e.trigger);
            EXPECT_EQ(std::min(e.a, e.b), std::min(bird, wall));
            EXPECT_EQ(std::max(e.a, e.b), std::max(bird, wall));
            EXPECT_LT(e.separation, 0.0f);
            EXPECT_NEAR(e.point.y, 1.0f, 0.3f);
            // The normal points from b towards a.
            const float up = e.a == bird ? 1.0f : -1.0f;
            EXPECT_NEAR(e.normal.y, up, 1e-3f);
        }
    }
    EXPECT_EQ(enters, 1);
}

TEST(PhysicsWorldContact, KinematicBodiesSeeEachOther) {
    PhysicsWorld world;
    world.Add(Kinematic(ShapeDesc::Sphere(0.5f), {0, 0, 0}));
    BodyId other = world.Add(Kinematic(ShapeDesc::Capsule(0.3f, 2.0f), {3, 0, 0}));
    world.Step(kFrame);
    EXPECT_TRUE(world.ContactEvents().empty());
    world.SetPose(other, {0.7f, 0, 0}, glm::quat(1, 0, 0, 0));
    world.Step(kFrame);
    EXPECT_EQ(world.ContactEvents().size(), 1u);
}

TEST(PhysicsWorldContact, StaticTriggersDoNotPairWithStaticScenery) {
    PhysicsWorld world;
    world.Add(Static(ShapeDesc::Box({5, 1, 5}), {0, 0, 0}));
    world.Add(Static(ShapeDesc::Box({1, 1, 1}), {0, 1, 0}, true));
    world.Step(kFrame);
    EXPECT_TRUE(world.ContactEvents().empty());
}

// A floor only dynamic bodies meet: a kinematic mover passes through it with no contact at all, and the same
// body once dynamic falls onto it and comes to rest there.
TEST(DynamicOnlyCollider, KinematicBodiesPassUnseenAndFallingBodiesLandOnIt) {
    PhysicsWorld world;
    BodyDesc floor = Static(ShapeDesc::Box({10, 0.5f, 10}), {0, -0.5f, 0});  // top at 0
    floor.dynamicOnly = true;
    world.Add(floor);
    EXPECT_FALSE(world.Raycast({0, 5, 0}, {0, -1, 0}, 20.0f)) << "rays pass it too";
    const BodyId bird = world.Add(Kinematic(ShapeDesc::Sphere(0.5f), {0, 3, 0}));
    for (float y = 3.0f; y >= -3.0f; y -= 0.25f) {
        world.SetPose(bird, {0, y, 0}, glm::quat(1, 0, 0, 0));
        world.Step(kFrame);
        EXPECT_TRUE(world.ContactEvents().empty()) << "kinematic at " << y;
    }
    world.SetPose(bird, {0, 3, 0}, glm::quat(1, 0, 0, 0));
    world.MakeDynamic(bird, 1.0f);
    for (int i = 0; i < 180; ++i) world.Step(kFrame);
    EXPECT_NEAR(world.GetPose(bird).position.y, 0.5f, 0.05f) << "the falling sphere rests on the floor";
}

}  // namespace
}  // namespace Skyvane::Engine
