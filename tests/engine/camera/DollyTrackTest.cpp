// A dolly camera rides its spline track: 0 at the first end point, 1 at the last, in even steps of length.
#include <gtest/gtest.h>

#include "engine/spline/BezierSpline.hpp"
#include "tests/engine/camera/CameraTestSupport.hpp"

namespace Skyvane::Engine::Testing {
namespace {

// Puts a straight track and a dolly camera that rides it into the scene. The segments are 10 and
// 30 long, so an even step in length and an even step in spline parameter land in different
// places.
struct DollyTest : CameraTest {
    BezierSpline* spline = nullptr;
    DollyTrack* track = nullptr;
    VirtualCamera* camera = nullptr;

    // A straight track along +X with end points at 0, 10 and 40: two segments of very different lengths.
    void SetUp() override {
        CameraTest::SetUp();
        GameObject& path = scenes().Create("Landing Camera Path");
        spline = &path.AddComponent<BezierSpline>();
        for (float x : {0.0f, 10.0f, 40.0f}) scenes().Create("Point", &path.transform()).transform().SetLocalPosition({x, 2, 0});
        GameObject& rig = scenes().Create("Landing Camera");
        track = &rig.AddComponent<DollyTrack>();
        track->Spline = Ref<BezierSpline>(spline);
        camera = &rig.AddComponent<VirtualCamera>();
        camera->Body = VirtualCamera::BodyMode::TrackedDolly;
        camera->Track = Ref<DollyTrack>(track);
    }
};

// At 0.5, Distance gives half of the 40 units, x = 20, while SplineParameter gives the joint of
// the two segments, x = 10. Distance reaches that joint at 10 / 40 = 0.25.
TEST_F(DollyTest, PathPositionMapsOntoTheTrack) {
    struct Case {
        DollyTrack::Units units;
        float position;
        float expectedX;
    } cases[] = {
        {DollyTrack::Units::Distance, 0.0f, 0.0f},
        {DollyTrack::Units::Distance, 1.0f, 40.0f},
        {DollyTrack::Units::Distance, 0.5f, 20.0f},
        {DollyTrack::Units::Distance, 0.25f, 10.0f},
        {DollyTrack::Units::SplineParameter, 0.5f, 10.0f},
        {DollyTrack::Units::SplineParameter, 1.0f, 40.0f},
        {DollyTrack::Units::Distance, 1.5f, 40.0f},   // held at the ends
        {DollyTrack::Units::Distance, -0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        track->PositionUnits = c.units;
        camera->PathPosition = c.position;
        CameraFrame();
        const glm::vec3 p = camera->transform().position();
        EXPECT_NEAR(p.x, c.expectedX, 0.05f) << "position " << c.position << " units " << int(c.units);
        EXPECT_NEAR(p.y, 2.0f, 1e-5f);
    }
}

TEST_F(DollyTest, FollowsTheTrackWhenItsEndPointsMove) {
    camera->SetPathPosition(0.5f);
    CameraFrame();
    ASSERT_NEAR(camera->transform().position().x, 20.0f, 0.05f);
    // Pulling the last point in from 40 to 20 halves the track, so the same path position now
    // means x = 10. The length has to be measured anew for this to work.
    spline->SetEndPointPosition(2, {20, 2, 0});
    CameraFrame();
    EXPECT_NEAR(camera->transform().position().x, 10.0f, 0.05f);
}

TEST_F(DollyTest, LooksAtItsTargetWhileRiding) {
    GameObject& bird = scenes().Create("Bird");
    bird.transform().SetPosition({20, 0, 10});
    camera->SetLookAt(&bird.transform());
    // Zeroed so that the camera aims at the bird's own position, which is what the check measures.
    camera->LookAtOffset = glm::vec3(0);
    camera->SetPathPosition(0.5f);
    CameraFrame();
    const glm::vec3 toBird = glm::normalize(bird.transform().position() - camera->transform().position());
    // A dot product above 0.9999 puts the view direction within about 0.8 degrees of the bird.
    EXPECT_GT(glm::dot(camera->transform().forward(), toBird), 0.9999f);
}

// A track whose shape comes from code, standing in for a spline.
class ArcTrack : public DollyTrack {
protected:
    // The parameter runs unevenly along the track: t = 0.5 gives x = 7.5, while half the length, x
    // = 15, lies near t = 0.71. A camera that took the path position for t would stop at 7.5.
    glm::vec3 PointAtParameter(float t) const override { return {t * t * 30.0f, 0.0f, 0.0f}; }
    bool loops() const override { return false; }
};

TEST_F(DollyTest, ShowsTheDollyCameraThroughTheBrainAndReadsTheTrackItIsGiven) {
    CameraBrain& brain = Brain(0.0f);
    GameObject& rig = scenes().Create("Code Track");
    auto& arc = rig.AddComponent<ArcTrack>();
    auto& dolly = rig.AddComponent<VirtualCamera>();
    dolly.Body = VirtualCamera::BodyMode::TrackedDolly;  // no Track set: the track on its own object
    // The fixture's own camera is live as well, so this one needs the higher priority to be shown.
    dolly.Priority = 100;
    dolly.SetPathPosition(0.5f);
    CameraFrame();
    EXPECT_EQ(brain.ActiveCamera(), &dolly);
    EXPECT_NEAR(brain.transform().position().x, 15.0f, 0.05f) << "half the length of an unevenly timed track";
    EXPECT_EQ(dolly.track(), &arc);

    // The setter limits the value itself, so it reads back as 1 without a frame in between.
    dolly.SetPathPosition(1.2f);
    EXPECT_EQ(dolly.pathPosition(), 1.0f);
}

}  // namespace
}  // namespace Skyvane::Engine::Testing
