/*
 * Checks the plain data components kept in the entity world and the scene components that tie a
 * level together. Two tests use a World of their own: Get adds a component on first use and hands
 * back the same one afterwards, so values are both written and read through it. The last test
 * registers the scene types, writes a small level to a temporary folder, loads it through the
 * process-wide asset root and scene manager, and follows its references.
 */
#include <gtest/gtest.h>

#include "engine/camera/CameraComponents.hpp"
#include "engine/spline/SplineRegistration.hpp"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Assets.hpp"
#include "engine/assets/SceneLoader.hpp"
#include "engine/ecs/World.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/core/Components.hpp"
#include "game/core/CoreRegistration.hpp"
#include "game/core/SceneData.hpp"

namespace Skyvane {
namespace {

using Engine::Ecs::World;

// Get-or-add hands out T{}: every component must come out all zeros and empty references,
// and must survive the world's pools (default-constructible, movable).
TEST(ComponentsTest, GetOrAddGivesZeroedComponents) {
    World world;
    const auto bird = world.NewEntity();
    EXPECT_EQ(world.Get<Position>(bird).value, glm::vec3(0.0f));
    EXPECT_EQ(world.Get<Position>(bird).y, 0.0f);
    const Speed& speed = world.Get<Speed>(bird);
    EXPECT_EQ(speed.forward + speed.vertical + speed.upSpeed + speed.downSpeed, 0.0f);
    const CurrentRelativePosition& place = world.Get<CurrentRelativePosition>(bird);
    EXPECT_EQ(place.Index, 0);
    EXPECT_EQ(place.Point, glm::vec3(0.0f));
    EXPECT_EQ(place.DistanceFromStart, 0.0f);
    const Path& path = world.Get<Path>(bird);
    EXPECT_FALSE(path.Spline.wasSet());
    EXPECT_EQ(path.Length, 0.0f);
    EXPECT_TRUE(path.Points.empty());
    EXPECT_FALSE(world.Get<Bird>(bird).value.wasSet());
    EXPECT_FALSE(world.Get<TransformRef>(bird).value.wasSet());
    EXPECT_TRUE(world.Get<BirdAI>(bird).Boosters.empty());
    const Booster& boost = world.Get<Booster>(bird);
    EXPECT_EQ(boost.time + boost.multiplier + boost.defaultSpeed, 0.0f);
    const OnCollisionEnterEvent& hit = world.Get<OnCollisionEnterEvent>(bird);
    EXPECT_FALSE(hit.other.other.wasSet());
    EXPECT_EQ(hit.other.point, glm::vec3(0.0f));
    // Get is called for its side effect of adding the component; Has then shows that the entity
    // carries it.
    world.Get<PlayerBird>(bird);
    EXPECT_TRUE(world.Has<PlayerBird>(bird));

    const auto request = world.NewEntity();
    const SpawnBirdEvent& spawn = world.Get<SpawnBirdEvent>(request);
    EXPECT_FALSE(spawn.isPlayer);
    EXPECT_EQ(spawn.skinIndex, 0);
    EXPECT_EQ(spawn.botNumber, 0);
    EXPECT_EQ(world.Get<ChangeState>(request).value, GameState::None);
}

TEST(ComponentsTest, PathPointsGrowAndStayWithTheComponent) {
    World world;
    const auto bird = world.NewEntity();
    // Both calls name the same entity, so the second finds the Path the first one added, and the
    // length joins the points already stored.
    world.Get<Path>(bird).Points = {glm::vec3(0), glm::vec3(1, 0, 0), glm::vec3(2, 0, 0)};
    world.Get<Path>(bird).Length = 2.0f;
    // Adding other components moves nothing the path owns.
    for (int i = 0; i < 3; ++i) world.Get<Position>(world.NewEntity());
    // An ASSERT, because reading index 2 of a shorter vector would be undefined behaviour.
    ASSERT_EQ(world.Get<Path>(bird).Points.size(), 3u);
    EXPECT_EQ(world.Get<Path>(bird).Points[2], glm::vec3(2, 0, 0));
}

TEST(ComponentsTest, RegisteredSceneComponentsLoadFromALevelScene) {
    // The scene file names its components by type string, so the types are registered before the
    // load that has to create them.
    RegisterCoreComponents();
    Engine::RegisterSplineComponents();
    Engine::RegisterCameraComponents();
    const auto root = std::filesystem::temp_directory_path() / ("skyvane-core-scene-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "scenes");
    // The stream is a temporary destroyed at the end of this statement, so the file is flushed and
    // closed before the loader opens it. References use ids, while the checks below compare object
    // names: "lcam" must lead to "LandingCam".
    std::ofstream(root / "scenes/L.json") << R"({"objects":[
      {"id":"path","name":"Path","components":[{"type":"BezierSpline"}]},
      {"id":"land","name":"Landing","components":[{"type":"BezierSpline"}]},
      {"id":"start","name":"StartCam","components":[{"type":"VirtualCamera"}]},
      {"id":"follow","name":"FollowCam","components":[{"type":"VirtualCamera"}]},
      {"id":"lcam","name":"LandingCam","components":[{"type":"VirtualCamera"}]},
      {"id":"track","name":"Track","components":[{"type":"DollyTrack"}]}, {"id":"cam","name":"Camera"},
      {"id":"anim","name":"Animation","components":[{"type":"AnimationInfo","Camera":{"ref":"cam"},
         "StartCamera":{"ref":"start"},"FollowCamera":{"ref":"follow"},"LandingCamera":{"ref":"lcam"},
         "landingCameraPath":{"ref":"track"},"LandingSpline":{"ref":"land"}}]},
      {"id":"data","name":"Data","components":[{"type":"SceneData","BezierSpline":{"ref":"path"},
         "maxHeight":12.5,"AnimationInfo":{"ref":"anim"}}]}
    ]})";
    Engine::Assets::SetRoot(root);
    // The scene manager outlives a single test; without this, Find could return a "Data" object
    // left by an earlier one.
    Engine::SceneManager::Instance().Clear();
    Engine::SceneLoader::LoadSceneFile("scenes/L.json");

    Engine::GameObject* object = Engine::SceneManager::Instance().Find("Data");
    ASSERT_NE(object, nullptr);
    SceneData* data = object->GetComponent<SceneData>();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->BezierSpline->gameObject().name(), "Path");
    EXPECT_EQ(data->maxHeight, 12.5f);
    const AnimationInfo& info = *data->AnimationInfo;
    // Camera refers to a game object, here one with no components listed, so its name is read
    // directly. The fields below refer to components and go through gameObject().
    EXPECT_EQ(info.Camera->name(), "Camera");
    EXPECT_EQ(info.StartCamera->gameObject().name(), "StartCam");
    EXPECT_EQ(info.FollowCamera->gameObject().name(), "FollowCam");
    EXPECT_EQ(info.LandingCamera->gameObject().name(), "LandingCam");
    EXPECT_EQ(info.landingCameraPath->gameObject().name(), "Track");
    EXPECT_EQ(info.LandingSpline->gameObject().name(), "Landing");

    Engine::SceneManager::Instance().Clear();
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace Skyvane
