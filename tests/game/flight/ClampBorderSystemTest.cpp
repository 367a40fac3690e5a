#include <gtest/gtest.h>

#include <memory>

#include "engine/ecs/Systems.hpp"
#include "game/core/Components.hpp"
#include "game/core/SceneData.hpp"
#include "game/flight/ClampBorderSystem.hpp"

namespace Skyvane::Testing {
namespace {

using Engine::Ecs::Entity;

TEST(ClampBorderSystemTest, CeilingFollowsThePathAndHasNoFloor) {
    struct Case {
        float y, pathY, maxHeight;
        float expected;
    };
    const Case cases[] = {
        {12.0f, 0.0f, 10.0f, 10.0f},     // above the ceiling: put on it at once
        {10.0f, 0.0f, 10.0f, 10.0f},     // on it
        {5.0f, 0.0f, 10.0f, 5.0f},       // below: untouched
        {9.0f, -4.0f, 10.0f, 6.0f},      // the path descends, the ceiling with it
        {14.0f, 6.0f, 10.0f, 14.0f},     // the path climbs, so does the ceiling
        {-100.0f, 0.0f, 10.0f, -100.0f}, // no lower limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << c.y << " path " << c.pathY << " max " << c.maxHeight);
        Engine::Ecs::World world;
        Engine::Ecs::Systems systems{world};
        auto scene = std::make_shared<SceneData>();
        scene->maxHeight = c.maxHeight;
        systems.Add(std::make_unique<ClampBorderSystem>()).Inject(scene.get());
        systems.Init();
        const Entity bird = world.NewEntity();
        world.Get<Position>(bird).y = c.y;
        world.Get<CurrentRelativePosition>(bird).Point = glm::vec3(3.0f, c.pathY, 1.0f);
        // A bird still in its take-off has no point on the path and is not clamped.
        const Entity takingOff = world.NewEntity();
        world.Get<Position>(takingOff).y = 1000.0f;

        systems.Run();
        EXPECT_EQ(world.Get<Position>(bird).y, c.expected);
        EXPECT_EQ(world.Get<Position>(takingOff).y, 1000.0f);
    }
}

}  // namespace
}  // namespace Skyvane::Testing
