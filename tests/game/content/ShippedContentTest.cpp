// The shipped levels and skins: each level loads, passes the level tool's validation (which places the three
// boosters as the race does) and is built to be played; each skin is a complete bird with its own look and icon.
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/Animator.hpp"
#include "engine/physics/PhysicsScene.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "game/art/GameIcons.hpp"
#include "game/core/Birds.hpp"
#include "game/core/Game.hpp"
#include "tools/level/LevelValidation.hpp"
#include "game/ui/BirdView.hpp"
#include "game/ui/CollectibleView.hpp"
#include "tests/game/content/GameRun.hpp"

namespace Skyvane::Testing {
namespace {

using Engine::SceneManager;

class ShippedContentTest : public ::testing::Test {
protected:
    void SetUp() override { FreshEngine(); }
};

TEST_F(ShippedContentTest, EveryLevelLoadsValidatesAndIsBuiltToPlay) {
    const std::vector<std::string> levels = ShippedLevels();
    EXPECT_EQ(levels.size(), 10u);
    float previousLength = 0.0f;
    for (size_t n = 0; n < levels.size(); ++n) {
        const std::string file = "scenes/" + levels[n] + ".json";
        SCOPED_TRACE(file);
        SceneManager::Instance().Clear();
        ASSERT_NO_THROW(Engine::SceneLoader::LoadSceneFile(file));
        EXPECT_EQ(LevelValidation::FirstProblem(file), "");

        Game* game = SceneManager::Instance().FindObjectsOfType<Game>().front();
        SceneData& data = *game->SceneData;
        Engine::BezierSpline& path = *data.BezierSpline;
        // 30 to 60 seconds at the base speed, and longer level by level within a world of five.
        const float length = path.ApproximateLength(0.0f, 1.0f, 500.0f);
        EXPECT_GE(length, 300.0f);
        EXPECT_LE(length, 600.0f);
        if (n % 5 != 0) EXPECT_GT(length, previousLength);
        previousLength = length;

        const size_t coins = SceneManager::Instance().FindObjectsOfType<CollectibleView>().size();
        EXPECT_GE(coins, 5u);
        EXPECT_LE(coins, 15u);
        size_t deadly = 0;
        for (const auto& object : SceneManager::Instance().objects())
            if (object->CompareTag("Death") && object->GetComponent<Engine::Collider>()) ++deadly;
        EXPECT_GE(deadly, 4u);  // the ground and at least three obstacles

        // Ground under the whole path and under the end of the landing, as booster placement and the landing need.
        Engine::PhysicsScene& physics = Engine::PhysicsScene::Instance();
        for (const glm::vec3& p : path.SamplePoints(0.0f, 1.0f, 60.0f))
            EXPECT_TRUE(physics.Raycast({p.x, 50.0f, p.z}, {0, -1, 0}).has_value()) << "no ground under " << p.x << ", " << p.z;
        Engine::BezierSpline& landing = *data.AnimationInfo->LandingSpline;
        const glm::vec3 touchdown = landing.EndPointPosition(landing.EndPointCount() - 1);
        auto ground = physics.Raycast(touchdown + glm::vec3(0, 5, 0), {0, -1, 0}, 20.0f);
        ASSERT_TRUE(ground.has_value());
        EXPECT_NEAR(ground->point.y, touchdown.y, 1.5f);
        EXPECT_TRUE(data.AnimationInfo->LandingCamera->track() != nullptr);
    }
}

TEST_F(ShippedContentTest, EverySkinIsACompleteBirdWithItsOwnLookAndIcon) {
    auto configuration = Engine::Assets::Load<Configuration>("config/Configuration.json");
    const auto& prefabs = configuration->Birds->Prefabs;
    ASSERT_EQ(prefabs.size(), 8u);
    std::set<const Engine::Mesh*> meshes;
    std::set<std::string> icons;
    for (const auto& prefab : prefabs) {
        SCOPED_TRACE(prefab.path);
        BirdView& view = Engine::SceneLoader::Instantiate<BirdView>(prefab);
        ASSERT_TRUE(view.birdAvatar);
        ASSERT_TRUE(view.renderer);
        ASSERT_TRUE(view.Animator);
        ASSERT_TRUE(view.rb);
        ASSERT_TRUE(view.hitParticleSystem);
        ASSERT_TRUE(view.headText);
        EXPECT_TRUE(view.rb->isKinematic);
        EXPECT_FALSE(view.headText->gameObject().activeSelf());
        EXPECT_NE(view.gameObject().GetComponent<Engine::SphereCollider>(), nullptr);
        ASSERT_TRUE(view.renderer->mesh());
        EXPECT_TRUE(view.renderer->mesh()->skinned());
        // The model sits under the avatar, so the avatar's turn moves it.
        bool underAvatar = false;
        for (Engine::Transform* t = view.renderer->transform().parent(); t; t = t->parent())
            underAvatar = underAvatar || t == &view.birdAvatar->transform();
        EXPECT_TRUE(underAvatar);
        EXPECT_TRUE(GameIcons::Paint(view.Icon).has_value()) << view.Icon;
        meshes.insert(view.renderer->mesh().get());
        icons.insert(view.Icon);
        view.Animator->Tick(0.0f);
        EXPECT_EQ(view.Animator->CurrentState(), "Idle");
        SceneManager::Instance().DestroyImmediate(&view.gameObject());
    }
    EXPECT_EQ(meshes.size(), prefabs.size());  // no two skins share their colours
    EXPECT_EQ(icons.size(), prefabs.size());
}

}  // namespace
}  // namespace Skyvane::Testing
