// The scene helpers level scenes carry: FlyPathInfo's flight time, LockY's levelling, the scatter box's Clear and
// fill plan, ZeroRotation under a turning parent.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/scene/SceneManager.hpp"
#include "engine/spline/BezierPoint.hpp"
#include "game/scene/FlyPathInfo.hpp"
#include "game/scene/LockY.hpp"
#include "game/scene/RandomizatorFiller.hpp"
#include "game/scene/ZeroRotation.hpp"

namespace Skyvane {
namespace {

using Engine::SceneManager;

// Builds its objects straight into the running scene. Most tests call the helper's method directly
// instead of running frames, so results are visible at once.
class SceneHelpersTest : public ::testing::Test {
protected:
    // A spline object with end points at the given positions (handles a third of the way to the neighbours).
    Engine::BezierSpline& MakeSpline(const std::vector<glm::vec3>& points) {
        auto& object = SceneManager::Instance().Create("Path");
        auto& spline = object.AddComponent<Engine::BezierSpline>();
        for (size_t i = 0; i < points.size(); ++i) {
            auto& end = SceneManager::Instance().Create("P" + std::to_string(i), &object.transform());
            end.transform().SetLocalPosition(points[i]);
            auto& handles = end.AddComponent<Engine::BezierPoint>();
            // The last point has no next neighbour and reuses the segment before it; a lone point
            // gets zero handles.
            glm::vec3 next = i + 1 < points.size() ? points[i + 1] - points[i]
                             : i > 0             ? points[i] - points[i - 1]
                                                 : glm::vec3(0.0f);
            // The first point mirrors its outgoing segment. For (0, 5, 0) to (0, 5, 250) its
            // handles are about 83.3 along +z and -z, stored as offsets from the point.
            glm::vec3 prev = i > 0 ? points[i] - points[i - 1] : next;
            handles.handleOut = next / 3.0f;
            handles.handleIn = -prev / 3.0f;
        }
        return spline;
    }
};

TEST_F(SceneHelpersTest, FlyPathInfoShowsTheTimeAtBaseSpeed) {
    Engine::BezierSpline& spline = MakeSpline({{0, 5, 0}, {0, 5, 250}});
    auto& info = spline.gameObject().AddComponent<FlyPathInfo>();
    // A marker value that shows whether EditorUpdate wrote to Time.
    info.Time = "unchanged";
    // Nothing assigns the spline by hand: OnValidate finds it on the same object.
    info.OnValidate();
    EXPECT_EQ(info.Spline.get(), &spline);
    info.EditorUpdate();  // no configuration: Time stays
    EXPECT_EQ(info.Time, "unchanged");
    info.Configuration.asset = std::make_shared<Configuration>();
    info.Configuration->BirdSpeed = 10.0f;
    info.EditorUpdate();
    // 250 units at speed 10 take 25 s, shown with two decimals.
    EXPECT_EQ(info.Time, "25.00s");
}

TEST_F(SceneHelpersTest, LockYLevelsOnlyEndPointsThatDiffer) {
    // Lock returns how many points it moved; a single point has nothing to be levelled against.
    Engine::BezierSpline& single = MakeSpline({{0, 3, 0}});
    EXPECT_EQ(single.gameObject().AddComponent<LockY>().Lock(), 0);

    Engine::BezierSpline& level = MakeSpline({{0, 2, 0}, {0, 2, 10}, {5, 2, 20}});
    EXPECT_EQ(level.gameObject().AddComponent<LockY>().Lock(), 0);

    // The first point's height, 2, is the reference, so the points at 7 and -1 move and the count
    // is 2.
    Engine::BezierSpline& hilly = MakeSpline({{0, 2, 0}, {0, 7, 10}, {5, -1, 20}});
    // Knots give handles in the same space as positions, so the offset is taken by subtraction to
    // compare it before and after the move.
    glm::vec3 handleBefore = hilly.KnotAt(1).handleOut - hilly.KnotAt(1).position;
    EXPECT_EQ(hilly.gameObject().AddComponent<LockY>().Lock(), 2);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(hilly.EndPointPosition(i).y, 2.0f) << i;
    EXPECT_FLOAT_EQ(hilly.EndPointPosition(2).x, 5.0f);
    glm::vec3 handleAfter = hilly.KnotAt(1).handleOut - hilly.KnotAt(1).position;
    EXPECT_TRUE(glm::all(glm::epsilonEqual(handleBefore, handleAfter, 1e-5f)));  // handles move with their point
}

TEST_F(SceneHelpersTest, ClearRemovesChildrenAtOnceAndIsHarmlessWithoutThem) {
    auto& box = SceneManager::Instance().Create("Box");
    auto& filler = box.AddComponent<RandomizatorFiller>();
    filler.Clear();
    for (int i = 0; i < 3; ++i) SceneManager::Instance().Create("Tree", &box.transform());
    filler.Clear();
    EXPECT_EQ(box.transform().childCount(), 0);
    // No end of frame has run since Clear, so the children must already be gone from the scene's
    // lookup and not just marked for removal.
    EXPECT_EQ(SceneManager::Instance().Find("Tree"), nullptr);
}

TEST_F(SceneHelpersTest, FillPlanIsRepeatableForASeedAndStaysInTheBox) {
    auto& filler = SceneManager::Instance().Create("Box").AddComponent<RandomizatorFiller>();
    filler.Size = {10, 2, 6};
    filler.StepX = 2;
    filler.StepZ = 3;
    filler.Prefabs = {Engine::TemplateRef{"a.json"}, Engine::TemplateRef{"b.json"}};
    auto plan = filler.PlanFill(42);
    ASSERT_EQ(plan.size(), 10u);  // 5 columns x 2 rows
    for (const auto& p : plan) {
        // Positions are relative to the box's centre, so the limits are half its size: 5 along x
        // and 3 along z.
        EXPECT_LE(std::abs(p.localPosition.x), 5.0f);
        EXPECT_LE(std::abs(p.localPosition.z), 3.0f);
        // The plan holds an index into Prefabs, which has two entries here.
        EXPECT_LT(p.prefab, 2u);
    }
    // The same seed must give the same placement and another seed a different one; the fourth
    // entry stands for the plan.
    EXPECT_EQ(filler.PlanFill(42)[3].localPosition, plan[3].localPosition);
    EXPECT_NE(filler.PlanFill(43)[3].localPosition, plan[3].localPosition);
}

TEST_F(SceneHelpersTest, ZeroRotationKeepsAnObjectLevelUnderATurningParent) {
    auto& parent = SceneManager::Instance().Create("Parent");
    auto& child = SceneManager::Instance().Create("Sign", &parent.transform());
    child.AddComponent<ZeroRotation>();
    for (float angle : {30.0f, 75.0f, -120.0f}) {
        parent.transform().SetLocalEulerAngles({angle, angle * 0.5f, 10.0f});
        // Called by hand after each turn, since the child has to cancel the parent's new rotation
        // every time it changes.
        child.GetComponent<ZeroRotation>()->Update();
        glm::quat world = child.transform().rotation();
        // A quaternion and its negative are the same rotation, hence the absolute value; 1 means
        // the child's world rotation is the identity.
        EXPECT_NEAR(std::abs(glm::dot(world, glm::quat(1, 0, 0, 0))), 1.0f, 1e-5f) << angle;
    }
}

}  // namespace
}  // namespace Skyvane
