// Ray casts of the physics world: ground height, triggers on the way, limits and the shapes' sizes.
#include "engine/physics/PhysicsWorld.hpp"

#include <gtest/gtest.h>

namespace Skyvane::Engine {
namespace {

BodyDesc Body(ShapeDesc shape, glm::vec3 position, bool trigger = false) {
    BodyDesc d;
    d.shape = std::move(shape);
    d.position = position;
    d.trigger = trigger;
    return d;
}

// GoogleTest builds a new fixture for each test, so a test may move the ring without affecting the
// others. The world must stay declared before the ids, because their initialisers add bodies to
// it.
struct RaycastFixture : ::testing::Test {
    PhysicsWorld world;
    // Ground box with its top at y = 2, a trigger ring floating above it at x = 0 (top at y = 11).
    BodyId ground = world.Add(Body(ShapeDesc::Box({100, 1, 100}), {0, 1, 0}));
    BodyId ring = world.Add(Body(ShapeDesc::Box({1, 1, 1}), {0, 10, 0}, true));
};

TEST_F(RaycastFixture, DownwardRayFindsTheGroundHeight) {
    // x = 20, z = -7 is well clear of the ring, which covers only -1 to 1 on both axes. The ground
    // lies 50 - 2 = 48 below the start.
    auto hit = world.Raycast({20, 50, -7}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, ground);
    EXPECT_NEAR(hit->point.y, 2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(hit->point.x, 20.0f);
    EXPECT_FLOAT_EQ(hit->point.z, -7.0f);
    EXPECT_NEAR(hit->distance, 48.0f, 1e-4f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-5f);
}

TEST_F(RaycastFixture, TriggersOnTheWayAreHit) {
    auto hit = world.Raycast({0, 50, 0}, {0, -3, 0});  // direction need not be unit length
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, ring);
    EXPECT_NEAR(hit->point.y, 11.0f, 1e-4f);

    // Hits come nearest first, and each body appears once although the ray both enters and leaves
    // the ring.
    auto all = world.RaycastAll({0, 50, 0}, {0, -1, 0});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].body, ring);
    EXPECT_EQ(all[1].body, ground);
    EXPECT_NEAR(all[1].point.y, 2.0f, 1e-4f);
}

TEST_F(RaycastFixture, MaxDistanceAndDegenerateRays) {
    // A chord between two points: hits what lies between them, nothing beyond.
    EXPECT_FALSE(world.Raycast({-5, 10, 0}, {1, 0, 0}, 3.9f).has_value());
    // The ring's near face is at x = -1, 4 units from the start at x = -5: a length of 3.9 stops
    // short and 4.1 reaches it.
    auto through = world.Raycast({-5, 10, 0}, {1, 0, 0}, 4.1f);
    ASSERT_TRUE(through.has_value());
    EXPECT_EQ(through->body, ring);
    EXPECT_NEAR(through->distance, 4.0f, 1e-4f);

    // Degenerate rays must report no hit rather than throw or yield NaN.
    EXPECT_FALSE(world.Raycast({0, 50, 0}, {0, 0, 0}).has_value()) << "zero direction";
    EXPECT_FALSE(world.Raycast({0, 50, 0}, {0, -1, 0}, 0.0f).has_value()) << "zero length";
    EXPECT_FALSE(world.Raycast({0, 50, 0}, {0, 1, 0}).has_value()) << "nothing above";
    EXPECT_FALSE(world.Raycast({500, 50, 0}, {0, -1, 0}).has_value()) << "no ground out there";
    // The ray starts at the ring's centre and ends at x = 5, so it does cross the face at x = 1,
    // but from the inside, which does not count as a hit.
    EXPECT_FALSE(world.Raycast({0, 10, 0}, {1, 0, 0}, 5.0f).has_value()) << "starting inside a body";
}

TEST_F(RaycastFixture, RayFollowsAMovedBodyBeforeAnyStep) {
    // No Step follows, so SetPose alone has to make the new place visible to rays. Both ends are
    // checked: the ring is found at x = 30, and the ray through its old place reaches the ground.
    world.SetPose(ring, {30, 10, 0}, glm::quat(1, 0, 0, 0));
    auto hit = world.Raycast({30, 50, 0}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, ring);
    EXPECT_EQ(world.Raycast({0, 50, 0}, {0, -1, 0})->body, ground);
}

TEST(PhysicsWorldRaycast, ShapesHaveTheirScaledSizeAndOffset) {
    struct Case {
        const char* name;
        ShapeDesc shape;
        glm::vec3 scale;
        glm::quat rotation;
        float topY;  // where a ray down the body's vertical axis meets it; body origin at y = 0
    };
    const glm::quat none(1, 0, 0, 0);
    // A quarter turn about z lays the local x axis upright, so the box with half extents 1, 3, 1
    // tops out at 1 instead of 3.
    const glm::quat onSide = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    // Scale applies to the offset as well as the size: half extent 1 and offset 1 at scale 2 give
    // (1 + 1) * 2 = 4. A sphere cannot stretch, so scale 1, 3, 2 uses 3. A capsule of height 1 and
    // radius 1 is shorter than its two caps and becomes a sphere with its top at 1.
    const Case cases[] = {
        {"box", ShapeDesc::Box({1, 2, 1}), {1, 1, 1}, none, 2.0f},
        {"scaled box", ShapeDesc::Box({1, 2, 1}), {1, 3, 1}, none, 6.0f},
        {"box off centre", ShapeDesc::Box({1, 1, 1}, {0, 4, 0}), {1, 1, 1}, none, 5.0f},
        {"scaled box off centre", ShapeDesc::Box({1, 1, 1}, {0, 1, 0}), {2, 2, 2}, none, 4.0f},
        {"box on its side", ShapeDesc::Box({1, 3, 1}), {1, 1, 1}, onSide, 1.0f},
        {"sphere", ShapeDesc::Sphere(1.5f), {1, 1, 1}, none, 1.5f},
        {"sphere takes the largest scale", ShapeDesc::Sphere(1.0f), {1, 3, 2}, none, 3.0f},
        {"capsule: height end to end", ShapeDesc::Capsule(0.5f, 4.0f), {1, 1, 1}, none, 2.0f},
        {"capsule shorter than its caps", ShapeDesc::Capsule(1.0f, 1.0f), {1, 1, 1}, none, 1.0f},
        {"scaled capsule", ShapeDesc::Capsule(0.5f, 4.0f), {1, 2, 1}, none, 4.0f},
        {"mesh", ShapeDesc::Mesh({{-1, 3, -1}, {1, 3, -1}, {0, 3, 1}}, {0, 1, 2}), {1, 1, 1}, none, 3.0f},
        {"scaled mesh", ShapeDesc::Mesh({{-1, 3, -1}, {1, 3, -1}, {0, 3, 1}}, {0, 1, 2}), {1, 0.5f, 1}, none, 1.5f},
    };
    for (const Case& c : cases) {
        // A new world for each case, because all the bodies sit at the origin and would hide one
        // another from the ray.
        PhysicsWorld world;
        BodyDesc d;
        d.shape = c.shape;
        d.scale = c.scale;
        d.rotation = c.rotation;
        world.Add(d);
        auto hit = world.Raycast({0, 50, 0}, {0, -1, 0});
        ASSERT_TRUE(hit.has_value()) << c.name;
        EXPECT_NEAR(hit->point.y, c.topY, 2e-3f) << c.name;
    }
}

TEST(PhysicsWorldRaycast, ScaleChangeRebuildsTheShape) {
    PhysicsWorld world;
    BodyDesc d;
    d.shape = ShapeDesc::Sphere(1.0f);
    BodyId id = world.Add(d);
    world.SetScale(id, {2, 2, 2});
    EXPECT_NEAR(world.Raycast({0, 50, 0}, {0, -1, 0})->point.y, 2.0f, 1e-3f);
    // The scale of 2 set earlier must outlive the change of shape: (1 + 1) * 2 = 4, where an
    // unscaled box would end at 2.
    world.SetShape(id, ShapeDesc::Box({1, 1, 1}, {0, 1, 0}));
    EXPECT_NEAR(world.Raycast({0, 50, 0}, {0, -1, 0})->point.y, 4.0f, 1e-3f);
}

}  // namespace
}  // namespace Skyvane::Engine
