// Dynamic bodies of the physics world: falling, resting, turning a kinematic body dynamic.
#include "engine/physics/PhysicsWorld.hpp"

#include <gtest/gtest.h>

namespace Skyvane::Engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Box takes half extents: 0.5 around a centre at y = -0.5 spans -1 to 0. A body at rest on it
// therefore has its centre at its own half height, the 0.5 the tests below expect. Motion stays at
// the BodyDesc default, which the first test relies on being static.
BodyDesc Ground() {
    BodyDesc d;
    d.shape = ShapeDesc::Box({10, 0.5f, 10});
    d.position = {0, -0.5f, 0};  // top face at y = 0
    d.tag = "Ground";
    return d;
}

TEST(PhysicsWorldMotion, DynamicBoxFallsOntoGroundAndRestsThereWithOneEnter) {
    PhysicsWorld world;
    BodyId ground = world.Add(Ground());
    BodyDesc crate;
    crate.shape = ShapeDesc::Box({0.5f, 0.5f, 0.5f});
    crate.position = {0, 4, 0};
    crate.motion = MotionKind::Dynamic;
    crate.mass = 2.0f;
    BodyId box = world.Add(crate);

    int enters = 0;
    // Five seconds. The crate drops 3.5 m before touching, about 0.85 s or 51 frames, so roughly
    // four seconds are left in which a jittering contact would show up as extra enters.
    for (int frame = 0; frame < 300; ++frame) {
        world.Step(kFrame);
        for (const ContactEvent& e : world.ContactEvents()) {
            ++enters;
            EXPECT_FALSE(e.trigger);
            // The order of a and b in an event is not relied on, so both ways round are accepted.
            EXPECT_TRUE((e.a == ground && e.b == box) || (e.a == box && e.b == ground));
        }
    }
    EXPECT_EQ(enters, 1) << "a resting body must not flicker in and out of contact";
    const Pose pose = world.GetPose(box);
    EXPECT_NEAR(pose.position.y, 0.5f, 0.02f);
    EXPECT_NEAR(pose.position.x, 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(world.LinearVelocity(box)), 0.0f, 1e-2f);
    EXPECT_EQ(world.GetPose(ground).position, glm::vec3(0, -0.5f, 0)) << "the static ground never moves";
}

TEST(PhysicsWorldMotion, KinematicBodyTurnedDynamicFallsUnderGravity) {
    PhysicsWorld world;
    world.Add(Ground());
    BodyDesc birdDesc;
    birdDesc.shape = ShapeDesc::Sphere(0.5f);
    birdDesc.position = {0, 10, 0};
    birdDesc.motion = MotionKind::Kinematic;
    BodyId bird = world.Add(birdDesc);

    // Compared exactly below: even a tiny drift from gravity would fail, since nothing sets a pose
    // during these frames.
    for (int i = 0; i < 30; ++i) world.Step(kFrame);
    EXPECT_EQ(world.GetPose(bird).position.y, 10.0f) << "kinematic bodies ignore gravity";

    world.MakeDynamic(bird, 1.0f);
    EXPECT_EQ(world.Motion(bird), MotionKind::Dynamic);
    // Checked before the next step, so this covers the switch itself: turning the body dynamic
    // must keep its pose.
    EXPECT_EQ(world.GetPose(bird).position.y, 10.0f);
    for (int i = 0; i < 30; ++i) world.Step(kFrame);  // half a second of free fall
    const float fallen = 10.0f - world.GetPose(bird).position.y;
    // g·t²/2 with t = 0.5 s gives about 1.23 m. Stepwise integration falls a little further than
    // the formula; velocity-first steps of 1/60 s would add about 0.04 m, which the tolerance
    // still admits.
    EXPECT_NEAR(fallen, 0.5f * 9.81f * 0.25f, 0.05f);
    EXPECT_NEAR(world.LinearVelocity(bird).y, -9.81f * 0.5f, 0.05f);

    int enters = 0;
    // From 10 to 0.5 takes about 1.4 s in all, half a second of it already spent, so some three
    // seconds remain at rest. With only two bodies in the world, every event belongs to this pair.
    for (int i = 0; i < 240; ++i) {
        world.Step(kFrame);
        enters += int(world.ContactEvents().size());
    }
    EXPECT_EQ(enters, 1);
    EXPECT_NEAR(world.GetPose(bird).position.y, 0.5f, 0.02f) << "lands on the ground, does not fall through";
}

TEST(PhysicsWorldMotion, BodyWithoutGravityFloats) {
    PhysicsWorld world;
    BodyDesc d;
    d.shape = ShapeDesc::Sphere(0.5f);
    d.position = {0, 5, 0};
    d.motion = MotionKind::Dynamic;
    d.useGravity = false;
    BodyId body = world.Add(d);
    for (int i = 0; i < 60; ++i) world.Step(kFrame);
    EXPECT_EQ(world.GetPose(body).position.y, 5.0f);
    world.SetUseGravity(body, true);
    // One second of fall is about 4.9 m, from 5 to near 0.1. There is no ground here, so the bound
    // only has to prove that gravity took hold.
    for (int i = 0; i < 60; ++i) world.Step(kFrame);
    EXPECT_LT(world.GetPose(body).position.y, 1.0f);
}

TEST(PhysicsWorldMotion, DynamicMeshFallsAsItsHullAndLandsOnAMeshGround) {
    PhysicsWorld world;
    BodyDesc ground;
    // A flat quad at y = 0 made of two triangles, both wound so that their normals point up,
    // towards the falling body.
    ground.shape = ShapeDesc::Mesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 2, 1, 0, 3, 2});
    world.Add(ground);
    // A unit cube given as a mesh: as a dynamic body it collides as its hull.
    std::vector<glm::vec3> corners;
    // Each bit of i picks the sign on one axis: bit 0 is x, bit 1 is y, bit 2 is z. Corner 5
    // (binary 101) is (0.5, -0.5, 0.5).
    for (int i = 0; i < 8; ++i) corners.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    BodyDesc rock;
    // The triangles cover only the two faces at z = -0.5 and z = 0.5. They use all eight corners,
    // though, so the hull is still the whole cube.
    rock.shape = ShapeDesc::Mesh(corners, {0, 1, 2, 1, 3, 2, 4, 6, 5, 5, 6, 7});
    rock.position = {0, 5, 0};
    rock.motion = MotionKind::Dynamic;
    BodyId body = world.Add(rock);
    for (int i = 0; i < 300; ++i) world.Step(kFrame);
    EXPECT_NEAR(world.GetPose(body).position.y, 0.5f, 0.03f) << "rests on the mesh ground on a face";
}

TEST(PhysicsWorldMotion, InvalidBodiesAreRejected) {
    struct Case {
        const char* name;
        BodyDesc desc;
    };
    // The defaults are a valid motion and mass, so a case that passes only a shape can be rejected
    // for nothing but that shape.
    auto with = [](ShapeDesc shape, MotionKind motion = MotionKind::Static, float mass = 1.0f) {
        BodyDesc d;
        d.shape = std::move(shape);
        d.motion = motion;
        d.mass = mass;
        return d;
    };
    const Case cases[] = {
        {"negative half extent", with(ShapeDesc::Box({1, -1, 1}))},
        {"negative radius", with(ShapeDesc::Sphere(-0.5f))},
        {"NaN capsule height", with(ShapeDesc::Capsule(0.5f, std::nanf("")))},
        {"mesh without triangles", with(ShapeDesc::Mesh({{0, 0, 0}}, {}))},
        {"mesh with a partial triangle", with(ShapeDesc::Mesh({{0, 0, 0}, {1, 0, 0}}, {0, 1}))},
        {"mesh index past the vertices", with(ShapeDesc::Mesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}))},
        {"dynamic without mass", with(ShapeDesc::Sphere(1), MotionKind::Dynamic, 0.0f)},
    };
    PhysicsWorld world;
    for (const Case& c : cases) EXPECT_THROW(world.Add(c.desc), std::invalid_argument) << c.name;
    // A throwing Add must leave no half-made body behind.
    EXPECT_EQ(world.BodyCount(), 0u);

    BodyId ok = world.Add(with(ShapeDesc::Sphere(1), MotionKind::Kinematic));
    EXPECT_THROW(world.MakeDynamic(ok, -1.0f), std::invalid_argument);
    EXPECT_EQ(world.Motion(ok), MotionKind::Kinematic) << "a rejected change leaves the body as it was";
    EXPECT_THROW(world.SetShape(ok, ShapeDesc::Sphere(-1)), std::invalid_argument);
    // The refused shape must not have cost the body its old one: the ray still meets the sphere of
    // radius 1 at y = 1.
    ASSERT_TRUE(world.Raycast({0, 5, 0}, {0, -1, 0}).has_value());
    EXPECT_NEAR(world.Raycast({0, 5, 0}, {0, -1, 0})->point.y, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace Skyvane::Engine
