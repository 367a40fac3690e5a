// The brain shows the best live virtual camera and blends between cameras when the best one changes.
#include <gtest/gtest.h>

#include "tests/engine/camera/CameraTestSupport.hpp"

namespace Skyvane::Engine::Testing {
namespace {

using Style = CameraBrain::BlendStyle;

TEST_F(CameraTest, ShowsTheHighestPriorityAndBreaksTiesByLatestActivation) {
    CameraBrain& brain = Brain(0.0f);
    VirtualCamera& low = FixedCamera("Low", {1, 0, 0}, 5);
    VirtualCamera& high = FixedCamera("High", {2, 0, 0}, 20);
    CameraFrame();
    EXPECT_EQ(brain.ActiveCamera(), &high);
    EXPECT_EQ(brain.transform().position(), glm::vec3(2, 0, 0));

    // An equal priority: the camera activated last wins, and re-activating the other hands the view back.
    low.Priority = 20;
    CameraFrame();
    EXPECT_EQ(brain.ActiveCamera(), &high);
    low.gameObject().SetActive(false);
    low.gameObject().SetActive(true);
    CameraFrame();
    EXPECT_EQ(brain.ActiveCamera(), &low);

    // A disabled camera is not live, whatever its priority.
    low.SetEnabled(false);
    CameraFrame();
    EXPECT_EQ(brain.ActiveCamera(), &high);
}

TEST_F(CameraTest, LoweringThePriorityBlendsToTheNextCameraOverTheBlendTime) {
    CameraBrain& brain = Brain(1.0f);
    VirtualCamera& start = FixedCamera("Start", {0, 0, 0}, 20);
    VirtualCamera& follow = FixedCamera("Follow", {10, 0, 0}, 10);
    follow.FieldOfView = 40.0f;
    CameraFrame();
    ASSERT_EQ(brain.ActiveCamera(), &start);
    EXPECT_FALSE(brain.IsBlending());

    start.SetPriority(0);
    CameraFrames(30);  // half of the blend: ease in-out is symmetric, so halfway there
    EXPECT_EQ(brain.ActiveCamera(), &follow);
    EXPECT_TRUE(brain.IsBlending());
    EXPECT_NEAR(brain.transform().position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(brain.Output().fieldOfView, 50.0f, 1e-3f);

    CameraFrames(30);
    EXPECT_FALSE(brain.IsBlending());
    EXPECT_EQ(brain.transform().position(), glm::vec3(10, 0, 0));
    EXPECT_EQ(brain.Output().fieldOfView, 40.0f);
}

TEST_F(CameraTest, BlendStylesShapeTheWayAcross) {
    struct Case {
        Style style;
        float blendTime;
        int frames;       // frames of kDt after the switch
        float expectedX;  // the cameras stand at x = 0 and x = 10
    } cases[] = {
        {Style::Linear, 1.0f, 15, 2.5f},
        {Style::EaseInOut, 1.0f, 15, 1.5625f},  // 3f^2 - 2f^3 at f = 0.25
        {Style::EaseInOut, 2.0f, 60, 5.0f},
        {Style::Cut, 1.0f, 1, 10.0f},
        {Style::EaseInOut, 0.0f, 1, 10.0f},
    };
    for (const Case& c : cases) {
        SceneManager::Instance().Clear();
        CameraBrain& brain = Brain(c.blendTime, c.style);
        VirtualCamera& from = FixedCamera("From", {0, 0, 0}, 20);
        FixedCamera("To", {10, 0, 0}, 10);
        CameraFrame();
        from.SetPriority(0);
        CameraFrames(c.frames);
        EXPECT_NEAR(brain.transform().position().x, c.expectedX, 1e-3f)
            << "style " << int(c.style) << ", blend " << c.blendTime << " s, " << c.frames << " frames";
    }
}

TEST_F(CameraTest, BlendFollowsAMovingSourceAndRotatesTheShortWay) {
    CameraBrain& brain = Brain(1.0f, Style::Linear);
    VirtualCamera& from = FixedCamera("From", {0, 0, 0}, 20);
    VirtualCamera& to = FixedCamera("To", {0, 0, 0}, 10);
    to.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    CameraFrame();
    from.SetPriority(0);
    CameraFrames(30);
    // The previous camera still moves while we leave it: the blend starts from where it is now.
    from.transform().SetPosition({20, 0, 0});
    CameraFrame();
    EXPECT_NEAR(brain.transform().position().x, 20.0f * (1.0f - 31.0f / 60.0f), 1e-3f);
    // Halfway round a quarter turn: 45 degrees about +Y.
    const float yaw = glm::degrees(glm::angle(brain.transform().rotation()));
    EXPECT_NEAR(yaw, 90.0f * 31.0f / 60.0f, 0.05f);
}

TEST_F(CameraTest, ChangingCameraMidBlendStartsFromTheViewOnScreen) {
    CameraBrain& brain = Brain(1.0f);
    VirtualCamera& a = FixedCamera("A", {0, 0, 0}, 20);
    FixedCamera("B", {10, 0, 0}, 10);
    VirtualCamera& c = FixedCamera("C", {0, 10, 0}, 5);
    CameraFrame();
    a.SetPriority(0);
    CameraFrames(30);
    const glm::vec3 midway = brain.transform().position();
    // B goes away mid-blend: no jump, the new blend leaves from the midway view.
    scenes().DestroyImmediate(&brain.ActiveCamera()->gameObject());
    CameraFrame();
    EXPECT_EQ(brain.ActiveCamera(), &c);
    EXPECT_LT(glm::length(brain.transform().position() - midway), 0.1f);
    CameraFrames(60);
    EXPECT_EQ(brain.transform().position(), glm::vec3(0, 10, 0));
}

TEST_F(CameraTest, WithoutLiveCamerasTheViewStaysWhereItWas) {
    CameraBrain& brain = Brain(1.0f);
    VirtualCamera& only = FixedCamera("Only", {3, 4, 5}, 10);
    CameraFrame();
    only.gameObject().SetActive(false);
    CameraFrames(3);
    EXPECT_EQ(brain.ActiveCamera(), nullptr);
    EXPECT_EQ(brain.transform().position(), glm::vec3(3, 4, 5));
}

}  // namespace
}  // namespace Skyvane::Engine::Testing
