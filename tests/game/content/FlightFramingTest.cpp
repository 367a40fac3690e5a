// The follow camera on every shape a player holds: a tall phone sees as much of the way ahead (the same
// horizontal view) as the reference 9:16 screen, with the extra height shared above and below the bird, so the
// bird sits no lower on the screen than on the reference shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ecs/World.hpp"
#include "engine/render/Camera.hpp"
#include "game/core/Components.hpp"
#include "game/core/GameData.hpp"
#include "tests/game/content/GameRun.hpp"

namespace Skyvane::Testing {
namespace {

struct Framing {
    float birdHeight = 0.0f;      // median height of the bird on the screen, 0 = bottom edge, 1 = top
    float horizontalView = 0.0f;  // degrees
};

// The first level flown by the autopilot on a screen of this size, the bird's place sampled every frame of flight.
Framing Fly(int width, int height) {
    GameRun run;
    Engine::Display::SetSize(width, height);
    run.Start("Boot");
    std::vector<float> heights;
    Framing framing;
    for (int i = 0; i < 60 * 30; ++i) {
        run.Frame(1.0f / 60.0f);
        auto data = Engine::Services::Get<GameData>();
        if (!data || data->State != GameState::Fly) continue;
        auto world = Engine::Services::Get<Engine::Ecs::World>();
        auto& birds = world->GetFilter<Engine::Ecs::World::Include<PlayerBird, TransformRef, CurrentRelativePosition>>();
        const auto bird = birds.First();
        const Engine::Camera* camera = Engine::Camera::main();
        if (!world->IsAlive(bird) || !camera) continue;
        const glm::vec3 at = camera->WorldToScreenPoint(world->Get<TransformRef>(bird).value->position(),
                                                        static_cast<float>(width), static_cast<float>(height));
        heights.push_back(at.y / static_cast<float>(height));
        const float aspect = static_cast<float>(width) / static_cast<float>(height);
        const float halfHeight = std::tan(glm::radians(camera->verticalFieldOfView(aspect)) * 0.5f);
        framing.horizontalView = glm::degrees(2.0f * std::atan(halfHeight * aspect));
    }
    Engine::Display::SetSize(1080, 1920);
    EXPECT_GT(heights.size(), 600u) << width << "x" << height << " flew too little";
    std::sort(heights.begin(), heights.end());
    if (!heights.empty()) framing.birdHeight = heights[heights.size() / 2];
    return framing;
}

TEST(FlightFramingTest, TallScreensSeeTheWayAheadAsWideAndTheBirdNoLower) {
    const Framing reference = Fly(1080, 1920);
    EXPECT_GT(reference.birdHeight, 0.3f);
    EXPECT_LT(reference.birdHeight, 0.6f);
    for (auto [w, h] : {std::pair{1080, 2340}, std::pair{1080, 2520}}) {
        const Framing tall = Fly(w, h);
        EXPECT_NEAR(tall.horizontalView, reference.horizontalView, 0.01f) << w << "x" << h;
        EXPECT_GE(tall.birdHeight, reference.birdHeight) << w << "x" << h;
        EXPECT_LT(tall.birdHeight, 0.6f) << w << "x" << h;
    }
    // A tablet is wider than the reference: its vertical view is the scene's own.
    const Framing tablet = Fly(1536, 2048);
    EXPECT_GT(tablet.horizontalView, reference.horizontalView);
    EXPECT_NEAR(tablet.birdHeight, reference.birdHeight, 0.02f);
}

}  // namespace
}  // namespace Skyvane::Testing
