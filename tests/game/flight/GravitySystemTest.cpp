/*
 * Steps GravitySystem with a fixed frame time and compares fall speeds and heights with
 * hand-computed values. Each step adds gravity times dt to the body's speed and then moves the
 * height by the new speed. The figures come from the ControlConfig of the selected control scheme,
 * which tests edit between frames without rebuilding the system.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/ecs/Systems.hpp"
#include "engine/scene/Time.hpp"
#include "game/core/Components.hpp"
#include "game/core/Configuration.hpp"
#include "game/flight/GravitySystem.hpp"

namespace Skyvane::Testing {
namespace {

using Engine::Ecs::Entity;

class GravitySystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests keep their own pointers to these two configs, so a value written through tap
        // or meditative reaches the system on its next run.
        configuration.TapConfig.asset = tap;
        configuration.MeditativeConfig.asset = meditative;
        configuration.JoystickConfig.asset = std::make_shared<ControlConfig>();
        systems.Add(std::make_unique<GravitySystem>()).Inject(&configuration);
        systems.Init();
    }
    void TearDown() override { systems.Destroy(); }
    Entity Falling() {
        const Entity e = world.NewEntity();
        world.Get<Position>(e).y = 0.0f;
        // Get adds the missing component, and its fall speed starts at zero.
        world.Get<GravityBody>(e);
        return e;
    }
    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) {
            Engine::Time::BeginFrame(dt);
            systems.Run();
        }
    }
    float Fall(Entity e) { return world.Get<GravityBody>(e).currentGravity; }

    std::shared_ptr<ControlConfig> tap = std::make_shared<ControlConfig>();
    std::shared_ptr<ControlConfig> meditative = std::make_shared<ControlConfig>();
    Configuration configuration;
    Engine::Ecs::World world;
    Engine::Ecs::Systems systems{world};
};

// Gravity -10, terminal -15, 50 frames a second, released at rest.
TEST_F(GravitySystemTest, FallSpeedSettlesJustPastTheTerminalSpeedAfter76Steps) {
    tap->Gravity = -10.0f;
    tap->maxFreeFallSpeed = -15.0f;
    const Entity bird = Falling();

    Frames(1);
    // -10 * 0.02 = -0.2, and the height moves by that new speed: -0.2 * 0.02 = -0.004. Moving
    // before accelerating would leave y at 0 after this frame.
    EXPECT_FLOAT_EQ(Fall(bird), -0.2f);
    EXPECT_FLOAT_EQ(world.Get<Position>(bird).y, -0.004f);

    Frames(74);  // 75 steps: the single-precision sum is still just above the limit
    EXPECT_GT(Fall(bird), -15.0f);
    EXPECT_NEAR(Fall(bird), -15.0f, 1e-4f);

    // The limit is compared with the speed before the step, and the result is not clamped to it,
    // so the speed ends one step of 0.2 beyond.
    Frames(1);  // so a 76th step is taken
    const float settled = Fall(bird);
    EXPECT_NEAR(settled, -15.2f, 1e-4f);

    const float before = world.Get<Position>(bird).y;
    Frames(50);
    // Exact equality holds because nothing more is added once the limit is passed. The height
    // needs a tolerance for the rounding of 50 additions.
    EXPECT_EQ(Fall(bird), settled);
    EXPECT_NEAR(world.Get<Position>(bird).y, before + 50 * settled * 0.02f, 1e-3f);
}

TEST_F(GravitySystemTest, SignOfGravityAndZeroLimit) {
    struct Case {
        float gravity, limit;
        int frames;
        float fall;  // after `frames` steps of 0.02 s
    };
    // Without a limit the speed is gravity * 0.02 * frames, so 100 frames at -10 give -20. With
    // limit -1, six steps of -0.2 give -1.2.
    const Case cases[] = {
        {-10.0f, 0.0f, 100, -20.0f},   // no limit: keeps accelerating
        {-10.0f, 0.0f, 500, -100.0f},
        {10.0f, 0.0f, 50, 10.0f},      // a positive pull lifts the bird
        {-10.0f, -1.0f, 100, -1.2f},   // five steps end a hair above -1, so a sixth passes it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gravity " << c.gravity << " limit " << c.limit << " frames " << c.frames);
        tap->Gravity = c.gravity;
        tap->maxFreeFallSpeed = c.limit;
        const Entity bird = Falling();
        Frames(c.frames);
        EXPECT_NEAR(Fall(bird), c.fall, 1e-3f);
        world.DelEntity(bird);
    }
}

TEST_F(GravitySystemTest, SchemeChangeAppliesAtOnceAndOnlyBodiesFall) {
    tap->Gravity = -10.0f;
    meditative->Gravity = -30.0f;
    const Entity bird = Falling();
    // Has a Position but no GravityBody, so its height must stay at 3.
    const Entity steered = world.NewEntity();
    world.Get<Position>(steered).y = 3.0f;

    Frames(1);
    EXPECT_FLOAT_EQ(Fall(bird), -0.2f);
    configuration.controlType = ControlType::Meditative;
    Frames(1);
    // The speed already gained is kept and only the pull changes: -0.2 + (-30 * 0.02) = -0.8.
    EXPECT_FLOAT_EQ(Fall(bird), -0.8f);
    EXPECT_EQ(world.Get<Position>(steered).y, 3.0f);

    // A new body starts from rest.
    world.Del<GravityBody>(bird);
    world.Get<GravityBody>(bird);
    Frames(1);
    // One step from zero gives -0.6; had the old speed survived the removal, it would be -1.4.
    EXPECT_FLOAT_EQ(Fall(bird), -0.6f);
}

}  // namespace
}  // namespace Skyvane::Testing
