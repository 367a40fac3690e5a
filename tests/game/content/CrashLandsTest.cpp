// A crashed bird falls onto the scenery it flew into: the player lets go of the stick in flight, drops into the
// ground (a deadly trigger for flight), and the falling body then comes to rest on that ground, not far below.
#include <gtest/gtest.h>

#include <limits>

#include "engine/ecs/World.hpp"
#include "engine/physics/PhysicsScene.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/FingerTracker.hpp"
#include "game/core/Components.hpp"
#include "game/core/GameData.hpp"
#include "game/ui/BirdView.hpp"
#include "tests/game/content/GameRun.hpp"

namespace Skyvane::Testing {
namespace {

// The deadly ground's top under (x, z), found as the autopilot finds it: a ray from high above.
float GroundUnder(const glm::vec3& p) {
    for (const Engine::ColliderHit& hit : Engine::PhysicsScene::Instance().RaycastAll({p.x, p.y + 80.0f, p.z}, {0, -1, 0}, 200.0f))
        if (hit.collider && hit.collider->gameObject().name() == "Ground") return hit.point.y;
    return -std::numeric_limits<float>::infinity();
}

TEST(CrashLandsTest, TheCrashedPlayerComesToRestOnTheGround) {
    GameRun run;
    bool letGo = false, released = false;
    run.platform.SetInputHook([&](long long frame) {
        if (!letGo) return run.pilot.Feed(frame);
        if (released) return;
        // The finger leaves the screen, as a player's would, and the bird falls.
        const glm::vec2 centre(540.0f, 960.0f);
        run.platform.fingers().Up(Engine::FingerTracker::Source{1, 0}, centre);  // the pilot's finger
        released = true;
    });
    run.Start("Level01");
    const float dt = 1.0f / 60.0f;
    Engine::Ref<BirdView> player;  // the level's reload destroys it
    float lowest = std::numeric_limits<float>::infinity(), ground = 0.0f;
    bool crashed = false;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        run.Frame(dt);
        auto data = Engine::Services::Get<GameData>();
        auto world = Engine::Services::Get<Engine::Ecs::World>();
        if (!data || !world) continue;
        if (data->State == GameState::Fly && !letGo) {
            for (BirdView* view : Engine::SceneManager::Instance().FindObjectsOfType<BirdView>())
                if (view->RaceName == "player" && world->Has<CurrentRelativePosition>(view->Entity)) player = view;
            letGo = player.get() != nullptr;
        }
        if (data->State == GameState::Dead) crashed = true;
        if (crashed) {
            if (!player.get()) break;  // the level reloads behind the loading screen
            const glm::vec3 at = player->transform().position();
            if (at.y < lowest) lowest = at.y, ground = GroundUnder(at);
        }
    }
    ASSERT_TRUE(crashed) << "the player never crashed";
    ASSERT_TRUE(std::isfinite(ground)) << "no ground under the crash";
    // The bird's sphere rests on the ground: its centre never sinks below the surface.
    EXPECT_GE(lowest, ground - 0.1f) << "the bird fell to " << lowest << " through ground at " << ground;
    EXPECT_LE(lowest, ground + 1.5f) << "the bird stopped above the ground at " << lowest << " (ground " << ground << ")";
}

}  // namespace
}  // namespace Skyvane::Testing
