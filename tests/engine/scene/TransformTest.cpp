/*
 * Checks how local and world poses convert through parents, and what reparenting, LookAt and a
 * rotation off unit length do to them. Positions and directions mostly go through Near, because
 * rotation maths rounds and exact equality would be brittle.
 */
#include <glm/gtc/epsilon.hpp>

#include "SceneTestSupport.hpp"

namespace Skyvane::Engine::Testing {
namespace {

bool Near(glm::vec3 a, glm::vec3 b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

class TransformTest : public SceneTest {};

TEST_F(TransformTest, WorldPositionComposesParents) {
    GameObject& parent = scenes().Create("P");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    GameObject& child = scenes().Create("C", &parent.transform());
    child.transform().SetLocalPosition({0, 0, 1});
    // A yaw of 90 degrees turns the child's local +z to world +x, so x is 10 + 1 = 11.
    EXPECT_TRUE(Near(child.transform().position(), {11, 0, 0}));
    child.transform().SetPosition({10, 5, 0});
    // The target lies 5 above the parent, and a turn about y leaves that offset unchanged.
    EXPECT_TRUE(Near(child.transform().localPosition(), {0, 5, 0}));
    EXPECT_TRUE(Near(child.transform().forward(), {1, 0, 0}));
}

TEST_F(TransformTest, ReparentKeepsWorldPoseByDefault) {
    GameObject& a = scenes().Create("A");
    a.transform().SetLocalPosition({1, 2, 3});
    GameObject& b = scenes().Create("B");
    b.transform().SetLocalPosition({5, 0, 0});
    // Keeping the world pose makes the local position (1, 2, 3) - (5, 0, 0) = (-4, 2, 3).
    a.transform().SetParent(&b.transform());
    EXPECT_TRUE(Near(a.transform().position(), {1, 2, 3}));
    EXPECT_EQ(b.transform().childCount(), 1);
    // With false the local values stay instead, and without a parent they become the world
    // position.
    a.transform().SetParent(nullptr, false);
    EXPECT_TRUE(Near(a.transform().position(), {-4, 2, 3}));
}

TEST_F(TransformTest, LookRotationPointsForwardAlongTheDirection) {
    GameObject& a = scenes().Create("A");
    a.transform().LookAt({0, 0, -10});
    EXPECT_TRUE(Near(a.transform().forward(), {0, 0, -1}));
    EXPECT_TRUE(Near(a.transform().up(), {0, 1, 0}));
    a.transform().LookAt({0, 10, 0});  // straight up: still a valid rotation
    EXPECT_TRUE(Near(a.transform().forward(), {0, 1, 0}));
}

}  // namespace
}  // namespace Skyvane::Engine::Testing

namespace Skyvane::Engine::Testing {
namespace {

TEST_F(TransformTest, AStoredRotationOffUnitLengthNeverScalesTheObject) {
    GameObject& bird = scenes().Create("Bird");
    GameObject& avatar = scenes().Create("Avatar", &bird.transform());
    // The order is w, x, y, z. Used unnormalised in the usual matrix formula, this would give the
    // z column (0.5, 0, 0.875), about 1.008 long and well outside the tolerance below.
    avatar.transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.25f, 0.0f));  // written component-wise
    GameObject& tip = scenes().Create("Tip", &avatar.transform());
    tip.transform().SetLocalPosition({0, 0, 1});
    EXPECT_NEAR(glm::length(tip.transform().position()), 1.0f, 1e-5f);
    // Column 2 is where the local z axis ends up, so its length is the scale along z.
    EXPECT_NEAR(glm::length(glm::vec3(avatar.transform().localToWorldMatrix()[2])), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(avatar.transform().localRotation().y, 0.25f);  // the stored value stays as written
}

}  // namespace
}  // namespace Skyvane::Engine::Testing
