#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <glm/geometric.hpp>

#include "engine/ecs/Systems.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Time.hpp"
#include "game/core/Components.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/GameData.hpp"
#include "game/flight/SyncPositionSystem.hpp"
#include "tests/support/EngineReset.hpp"

namespace Skyvane::Testing {
namespace {

using Engine::Ecs::Entity;

class SyncPositionSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        systems.Add(std::make_unique<SyncPositionSystem>()).Inject(&data).Inject(&configuration);
        systems.Init();
    }
    void TearDown() override {
        systems.Destroy();
        ResetEngine();  // the scene goes while the fixture it points into still stands
    }
    // A bird whose object stands at the origin looking along +z.
    Entity Bird() {
        Engine::GameObject& object = Engine::SceneManager::Instance().Create("bird");
        transform = &object.transform();
        const Entity e = world.NewEntity();
        world.Get<TransformRef>(e).value = transform;
        world.Get<AngularData>(e) = AngularData{0.5f, 0.5f};
        world.Get<Position>(e);
        return e;
    }
    void MoveTo(Entity e, glm::vec3 shown, float y) {
        world.Get<Position>(e) = Position{shown, y};
    }
    void Frame(float dt) {
        Engine::Time::BeginFrame(dt);
        systems.Run();
    }
    static void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-5f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }

    GameData data;
    Configuration configuration;  // BirdDirectionDamp 5
    Engine::Ecs::World world;
    Engine::Ecs::Systems systems{world};
    Engine::Transform* transform = nullptr;
};

TEST_F(SyncPositionSystemTest, ObjectTakesTheSimulatedHeightAndPosition) {
    const Entity bird = Bird();
    MoveTo(bird, glm::vec3(0.0f, 7.0f, 0.2f), 3.5f);  // the ceiling or gravity changed y after the move
    Frame(0.02f);
    EXPECT_EQ(world.Get<Position>(bird).value.y, 3.5f);
    ExpectNear(transform->position(), glm::vec3(0.0f, 3.5f, 0.2f), 0.0f);
}

// Facing +z with dt * damp = 0.1: the facing eases a tenth of the way to the direction of travel, and the
// sideways part of the frame's motion in the turned frame gives the lean measure.
TEST_F(SyncPositionSystemTest, FacingEasesAndSidewaysMotionGivesTheMeasure) {
    struct Case {
        glm::vec3 displacement;
        float newValue;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 0.2f}, 0.5f},     // straight ahead
        {{0.01f, 0.0f, 0.2f}, 0.68f},   // a little to the right
        {{-0.01f, 0.0f, 0.2f}, 0.32f},  // as much to the left
        {{0.05f, 0.0f, 0.2f}, 1.0f},    // past 0.025 sideways: full measure
        {{-0.2f, 0.0f, 0.0f}, 0.0f},
        {{0.0f, 0.0f, 0.0f}, 0.5f},     // standing still
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "d " << c.displacement.x << " " << c.displacement.z);
        const Entity bird = Bird();
        MoveTo(bird, c.displacement, c.displacement.y);
        Frame(0.02f);

        const glm::vec3 f(0.0f, 0.0f, 1.0f);
        const float length = glm::length(c.displacement);
        const glm::vec3 toward = length > 0.0f ? c.displacement / length : glm::vec3(0.0f);
        ExpectNear(transform->forward(), glm::normalize(f + (toward - f) * 0.1f));
        EXPECT_NEAR(world.Get<AngularData>(bird).newValue, c.newValue, 1e-4f);
        EXPECT_EQ(world.Get<AngularData>(bird).currentValue, 0.5f);  // the smoothing is not this system's
        world.DelEntity(bird);
    }
}

TEST_F(SyncPositionSystemTest, TurningRateFollowsDampTimesDeltaTime) {
    const glm::vec3 right(1.0f, 0.0f, 0.0f);
    struct Case {
        float damp, dt;
        glm::vec3 forward;  // after one frame of travel towards +x from facing +z
    };
    const Case cases[] = {
        {5.0f, 0.2f, right},                                          // damp * dt = 1: jumps to the travel
        {5.0f, 0.3f, glm::normalize(glm::vec3(1.5f, 0.0f, -0.5f))},   // above 1: turns past it
        {10.0f, 0.02f, glm::normalize(glm::vec3(0.2f, 0.0f, 0.8f))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "damp " << c.damp << " dt " << c.dt);
        configuration.BirdDirectionDamp = c.damp;
        const Entity bird = Bird();
        MoveTo(bird, glm::vec3(0.3f, 0.0f, 0.0f), 0.0f);
        Frame(c.dt);
        ExpectNear(transform->forward(), c.forward);
        world.DelEntity(bird);
    }
}

TEST_F(SyncPositionSystemTest, StandingBirdKeepsItsHeading) {
    const Entity bird = Bird();
    transform->SetRotation(Engine::Transform::LookRotation(glm::vec3(1.0f, 0.0f, 1.0f)));
    for (int i = 0; i < 20; ++i) Frame(0.02f);
    ExpectNear(transform->forward(), glm::normalize(glm::vec3(1.0f, 0.0f, 1.0f)));
    EXPECT_EQ(world.Get<AngularData>(bird).newValue, 0.5f);

    // dt * damp = 1 while standing eases the facing to nothing; the heading stays rather than breaking.
    Frame(0.2f);
    ExpectNear(transform->forward(), glm::normalize(glm::vec3(1.0f, 0.0f, 1.0f)));
    EXPECT_FALSE(std::isnan(transform->rotation().w));
}

}  // namespace
}  // namespace Skyvane::Testing
