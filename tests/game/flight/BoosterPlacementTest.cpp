// Booster placement on levels built in code: a straight path 100 units long at height 0 over ground boxes,
// with real ray casts against the scene's colliders and the game's booster template.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/SceneLoader.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/runtime/EngineModules.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/spline/BezierPoint.hpp"
#include "engine/spline/BezierSpline.hpp"
#include "game/core/SceneData.hpp"
#include "game/flight/BoosterPlacementError.hpp"
#include "game/flight/BoosterRegistration.hpp"
#include "game/flight/ItemHelper.hpp"
#include "game/ui/BoosterView.hpp"

namespace Skyvane::Testing {
namespace {

class BoosterPlacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::InstallEngineModules();
        RegisterBoosterComponents();
        auto& scenes = Engine::SceneManager::Instance();
        // One segment from z = 0 to z = 100 with its handles at the thirds, so z = 100 t.
        Engine::GameObject& pathObject = scenes.Create("Path");
        path = &pathObject.AddComponent<Engine::BezierSpline>();
        Engine::GameObject& first = scenes.Create("P0", &pathObject.transform());
        first.AddComponent<Engine::BezierPoint>().handleOut = {0.0f, 0.0f, 100.0f / 3.0f};
        Engine::GameObject& last = scenes.Create("P1", &pathObject.transform());
        last.transform().SetPosition({0.0f, 0.0f, 100.0f});
        last.AddComponent<Engine::BezierPoint>().handleIn = {0.0f, 0.0f, -100.0f / 3.0f};
        sceneData = &scenes.Create("Level").AddComponent<SceneData>();
        sceneData->BezierSpline = path;
    }

    // A ground slab 2 units below the path, under the path from z0 to z1.
    static void Ground(float z0, float z1) { Box("Ground", {0.0f, -3.0f, (z0 + z1) * 0.5f}, {20.0f, 2.0f, z1 - z0}); }
    static void Box(const std::string& name, glm::vec3 centre, glm::vec3 size) {
        Engine::GameObject& object = Engine::SceneManager::Instance().Create(name);
        object.transform().SetPosition(centre);
        object.AddComponent<Engine::BoxCollider>().size = size;
    }
    std::vector<ItemHelper::BoosterPlace> Place(int count = 3, float ends = 0.1f, float between = 0.05f) {
        return ItemHelper::GenerateBoosters(BoosterTemplate, count, ends, between, *sceneData);
    }
    static size_t BoostersInScene() {
        return Engine::SceneManager::Instance().FindObjectsOfType<BoosterView>(true).size();
    }

    inline static const Engine::TemplateRef BoosterTemplate{SKYVANE_SOURCE_DIR "/assets/templates/Booster.json"};
    Engine::BezierSpline* path = nullptr;
    SceneData* sceneData = nullptr;
};

// Ground from t = 0.2 on. The first stretch is searched from 0.125 in steps of 0.0072222; candidate 13
// (0.2189) still has its lower neighbour over the void, candidate 14 (0.2261) is the first with ground under
// all three samples. The other stretches have ground from their first candidate.
TEST_F(BoosterPlacementTest, EachBoosterTakesTheFirstCandidateOfItsStretchWithGroundBelow) {
    ASSERT_NEAR(path->PointAt(0.2f).z, 20.0f, 1e-3f);
    Ground(20.0f, 150.0f);

    const auto boosters = Place();

    ASSERT_EQ(boosters.size(), 3u);
    EXPECT_NEAR(boosters[0].second, 0.125f + 14.0f * (0.3416667f - 0.125f) / 30.0f, 1e-6f);
    EXPECT_NEAR(boosters[0].second, 0.2261f, 1e-4f);
    EXPECT_NEAR(boosters[1].second, 0.3916667f, 1e-6f);
    EXPECT_NEAR(boosters[2].second, 0.6583333f, 1e-6f);
    EXPECT_EQ(BoostersInScene(), 3u);
    for (const auto& [view, t] : boosters) {
        ASSERT_TRUE(view.alive());
        const Engine::Transform& at = view->transform();
        EXPECT_LT(glm::distance(at.position(), path->PointAt(t)), 1e-5f);
        EXPECT_EQ(at.rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // What the contact sorting and the bots need of the copy.
        EXPECT_EQ(view->gameObject().tag(), "Booster");
        const auto* trigger = view->gameObject().GetComponent<Engine::Collider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->isTrigger);
    }
}

// An obstacle across the path just past 0.135 blocks the chords of candidates 0 to 4, whose windows reach
// over it; candidate 5 (0.1611), whose window starts beyond it, wins. Ground is everywhere.
TEST_F(BoosterPlacementTest, ACandidateWhoseChordsCrossAColliderIsPassedOver) {
    Ground(-10.0f, 110.0f);
    const float step = (0.3416667f - 0.125f) / 30.0f;
    const float z4 = path->PointAt(0.125f + 4.0f * step - 0.02f).z;  // where candidate 4's window starts
    const float z5 = path->PointAt(0.125f + 5.0f * step - 0.02f).z;  // and candidate 5's
    Box("Obstacle", {0.0f, 0.0f, (z4 + z5) * 0.5f}, {2.0f, 2.0f, (z5 - z4) * 0.5f});

    const auto boosters = Place();

    ASSERT_EQ(boosters.size(), 3u);
    EXPECT_NEAR(boosters[0].second, 0.125f + 5.0f * step, 1e-6f);
    EXPECT_NEAR(boosters[1].second, 0.3916667f, 1e-6f);
}

// The middle stretch lies wholly over a gap: the placement fails with the game's message, and the booster
// already placed in the first stretch is taken back.
TEST_F(BoosterPlacementTest, AStretchOverAGapFailsAndLeavesNoBoosters) {
    Ground(-10.0f, 37.0f);
    Ground(63.0f, 110.0f);

    try {
        Place();
        FAIL() << "placement over a gap succeeded";
    } catch (const BoosterPlacementError& error) {
        EXPECT_STREQ(error.what(), "No point was found for booster");
        EXPECT_NEAR(error.startTime, 0.3916667f, 1e-6f);
        EXPECT_NEAR(error.endTime, 0.6083333f, 1e-6f);
    }
    EXPECT_EQ(BoostersInScene(), 0u);
}

// At the very start of the path the lower sample is clamped onto the candidate itself; the empty chord between
// them hits nothing, so t = 0 is a valid place. No boosters asked for: none made.
TEST_F(BoosterPlacementTest, WindowCutAtThePathsStartAndNoBoostersAskedFor) {
    Ground(-10.0f, 110.0f);

    EXPECT_TRUE(Place(0).empty());
    EXPECT_EQ(BoostersInScene(), 0u);

    const auto one = Place(1, 0.0f, 0.0f);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].second, 0.0f);
}

}  // namespace
}  // namespace Skyvane::Testing
