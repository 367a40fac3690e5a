// Follow cameras trail their target from behind and above, look a little ahead, and survive losing it.
#include <gtest/gtest.h>

#include "tests/engine/camera/CameraTestSupport.hpp"

namespace Skyvane::Engine::Testing {
namespace {

// Both pointers are borrowed from the scene manager, so a test that destroys the bird must not
// call bird() afterwards. The one bird serves as both follow and look-at target.
struct FollowCameraTest : CameraTest {
    GameObject* birdObject = nullptr;
    VirtualCamera* cameraPtr = nullptr;

    void SetUp() override {
        CameraTest::SetUp();
        birdObject = &scenes().Create("Bird");
        cameraPtr = &scenes().Create("Follow Camera").AddComponent<VirtualCamera>();
        camera().SetFollow(&bird().transform());
        camera().SetLookAt(&bird().transform());
    }
    GameObject& bird() { return *birdObject; }
    VirtualCamera& camera() { return *cameraPtr; }
    // Flies the bird along `heading` at `speed` for `frames` frames, moving the cameras after each step.
    void Fly(glm::vec3 heading, float speed, int frames) {
        bird().transform().SetRotation(Transform::LookRotation(heading));
        for (int i = 0; i < frames; ++i) {
            // Normalizing makes `speed` the distance per second whatever the length of `heading`.
            // A zero heading has no direction and must not be passed.
            bird().transform().SetPosition(bird().transform().position() + glm::normalize(heading) * speed * kDt);
            CameraFrame();
        }
    }
};

TEST_F(FollowCameraTest, TrailsAMovingBirdFromBehindAndAboveLookingAhead) {
    const glm::vec3 heading = glm::normalize(glm::vec3(1, 0, 1));
    Fly(heading, 10.0f, 180);

    const glm::vec3 toCamera = camera().transform().position() - bird().transform().position();
    // The camera's offset is split along the flight. The minus sign makes `behind` positive when
    // the camera trails: an offset of -8 along the heading gives 8.
    const float behind = -glm::dot(toCamera, heading);
    // Up crossed with the heading is the horizontal direction across the flight, so the dot
    // product with it measures sideways drift, which straight flight should not cause.
    const glm::vec3 side = glm::cross(glm::vec3(0, 1, 0), heading);
    EXPECT_GT(behind, 8.0f) << "at least the offset behind, plus a little lag";
    EXPECT_LT(behind, 11.0f);
    EXPECT_NEAR(toCamera.y, 3.0f, 0.01f);
    EXPECT_NEAR(glm::dot(toCamera, side), 0.0f, 0.01f);

    // It looks at the bird's flight line, ahead of the bird, with the bird still well inside the view.
    const glm::vec3 view = camera().transform().forward();
    const glm::vec3 toBird = glm::normalize(-toCamera);
    // A larger dot product means a smaller angle to the flight line. From 8 behind and 3 above,
    // the line to the bird scores 8 / sqrt(73), about 0.94; aiming ahead flattens the view and
    // scores more.
    EXPECT_GT(glm::dot(view, heading), glm::dot(toBird, heading)) << "aims ahead of the bird";
    EXPECT_GT(glm::dot(view, toBird), std::cos(glm::radians(10.0f)));
}

TEST_F(FollowCameraTest, ANewTargetIsTakenUpAtOnceWithoutASweep) {
    bird().transform().SetPosition({100, 5, 0});
    bird().transform().SetRotation(Transform::LookRotation({1, 0, 0}));
    CameraFrame();
    // Facing +X from (100, 5, 0), 8 back and 3 up gives (92, 8, 0). The tight tolerance after a
    // single frame leaves no room for lag.
    EXPECT_LT(glm::length(camera().transform().position() - glm::vec3(92, 8, 0)), 1e-4f);

    GameObject& other = scenes().Create("Other Bird");
    other.transform().SetPosition({0, 0, 50});
    camera().SetFollow(&other.transform());
    camera().SetLookAt(&other.transform());
    CameraFrame();
    // The other bird keeps its initial rotation, facing +Z, so 8 back from z = 50 is 42. A
    // smoothed move from near x = 92 would still be far away after one frame.
    EXPECT_LT(glm::length(camera().transform().position() - glm::vec3(0, 3, 42)), 1e-4f);
    EXPECT_GT(camera().transform().forward().z, 0.9f);
}

TEST_F(FollowCameraTest, OffsetFramesTreatAClimbingBirdDifferently) {
    // Climbing at 30 degrees towards +Z.
    const glm::vec3 climb = glm::normalize(glm::vec3(0, std::sin(glm::radians(30.0f)), std::cos(glm::radians(30.0f))));
    struct Case {
        // The bird stays at the origin, so the expected offset is also the camera's position. The
        // climb heads towards +Z, which makes Heading and World agree. Target tilts the offset
        // with the bird: 3 * (0, 0.87, -0.5) - 8 * (0, 0.5, 0.87) is about (0, -1.4, -8.4), below
        // the bird.
        VirtualCamera::OffsetSpace space;
        glm::vec3 expectedOffset;
    } cases[] = {
        {VirtualCamera::OffsetSpace::Heading, {0, 3, -8}},
        {VirtualCamera::OffsetSpace::World, {0, 3, -8}},
        {VirtualCamera::OffsetSpace::Target, Transform::LookRotation(climb) * glm::vec3(0, 3, -8)},
    };
    bird().transform().SetRotation(Transform::LookRotation(climb));
    for (const Case& c : cases) {
        camera().FollowSpace = c.space;
        // One frame without a target makes the same bird count as new when it is set again, so the
        // three cases do not influence one another.
        camera().SetFollow(nullptr);
        CameraFrame();
        camera().SetFollow(&bird().transform());  // a fresh target: placed at once
        CameraFrame();
        EXPECT_LT(glm::length(camera().transform().position() - c.expectedOffset), 1e-4f) << int(c.space);
    }
}

TEST_F(FollowCameraTest, KeepsItsLastPoseWhenTheTargetIsDestroyedOrReleased) {
    Fly({0, 0, 1}, 10.0f, 30);
    const glm::vec3 position = camera().transform().position();
    const glm::quat rotation = camera().transform().rotation();
    const int errors = Log::ErrorCount();
    scenes().DestroyImmediate(&bird());
    CameraFrames(10);
    // Exact equality is meant: with its target gone the camera must not write a slightly different
    // pose, even over ten frames.
    EXPECT_EQ(camera().transform().position(), position);
    EXPECT_EQ(camera().transform().rotation(), rotation);
    EXPECT_FALSE(camera().Follow.alive());
    EXPECT_EQ(Log::ErrorCount(), errors);
}

TEST_F(FollowCameraTest, ReleasedTargetsLeaveTheCameraStillWhileTheBirdFalls) {
    Fly({0, 0, 1}, 10.0f, 30);
    const glm::vec3 position = camera().transform().position();
    camera().SetFollow(nullptr);
    camera().SetLookAt(nullptr);
    // The bird is still alive and moves 20 down, so a camera that held on to the released target
    // would show it here.
    bird().transform().SetPosition(bird().transform().position() - glm::vec3(0, 20, 0));
    CameraFrames(10);
    EXPECT_EQ(camera().transform().position(), position);
}

}  // namespace
}  // namespace Skyvane::Engine::Testing
