/*
 * Checks the spline component, whose end points are child transforms and whose queries answer in
 * world space. The fixture's helpers build splines from local positions and handles; the tests
 * then move, turn or loop them and compare the results with hand-worked values and with
 * BezierCurve, which takes the same knots. The last test builds a spline from a JSON scene
 * description instead, and checks that a malformed handle is refused with a useful message.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "SplineFixture.hpp"
#include "engine/assets/ComponentRegistry.hpp"
#include "engine/assets/SceneLoader.hpp"
#include "engine/spline/SplineRegistration.hpp"

namespace Skyvane::Engine::Testing {
namespace {

// Compares per axis, so a failure shows which coordinate is off.
void ExpectNear(const glm::vec3& got, const glm::vec3& want, float tolerance = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

TEST_F(SplineTest, StraightSplineOf250Units) {
    BezierSpline& spline = MakeStraight(250.0f);
    EXPECT_NEAR(spline.ApproximateLength(0.0f, 1.0f, 50.0f), 250.0f, 1e-3f);
    EXPECT_NEAR(spline.ApproximateLength(0.0f, 1.0f, 500.0f), 250.0f, 1e-3f);
    EXPECT_NEAR(spline.FullLength(), 250.0f, 1e-3f);
    // A reversed range measures the same as a forward one: half the parameter range of an evenly
    // paced line of 250 is 125.
    EXPECT_NEAR(spline.ApproximateLength(0.75f, 0.25f, 50.0f), 125.0f, 1e-3f);
}

TEST_F(SplineTest, SamplePointsFollowTheParameters) {
    BezierSpline& spline = MakeStraight(250.0f);
    struct Case {
        float accuracy;
        size_t count;
        float lastZ;
    };
    // The handles at thirds make z = 250 t, so the last point shows the last parameter.
    const Case cases[] = {{500.0f, 501, 249.9985f}, {50.0f, 51, 249.9999f}, {20.0f, 20, 237.5f}, {0.0f, 6, 250.0f}};
    // At accuracy 20 the samples stop one step short of the end, at 0.95 * 250 = 237.5. Accuracy 0
    // falls back to a step of 0.2, which gives six points from 0 to 1.
    for (const Case& c : cases) {
        const std::vector<glm::vec3> points = spline.SamplePoints(0.0f, 1.0f, c.accuracy);
        ASSERT_EQ(points.size(), c.count) << c.accuracy;
        ExpectNear(points.front(), {0, 0, 0});
        EXPECT_NEAR(points.back().z, c.lastZ, 2e-3f) << c.accuracy;
    }
    // Starts with three stale points, which the overload has to replace rather than append to.
    std::vector<glm::vec3> reused(3, glm::vec3(9.0f));
    spline.SamplePoints(0.0f, 1.0f, 50.0f, reused);
    EXPECT_EQ(reused, spline.SamplePoints(0.0f, 1.0f, 50.0f));
}

TEST_F(SplineTest, EndPointsAreTheChildrenInWorldSpace) {
    BezierSpline& spline = MakeSpline({{{0, 0, 0}}, {{0, 0, 10}}, {{5, 0, 20}}});
    spline.transform().SetLocalPosition({100, 1, 0});
    ASSERT_EQ(spline.EndPointCount(), 3);
    // The child's local (5, 0, 20) is shifted by the root's (100, 1, 0).
    ExpectNear(spline.EndPointPosition(2), {105, 1, 20});
    EXPECT_EQ(spline.PointAt(0.0f), spline.EndPointPosition(0));
    ExpectNear(spline.PointAt(0.5f), {100, 1, 10});
    ExpectNear(spline.PointAt(1.0f), {105, 1, 20});
    // With three end points the valid indices are 0 to 2; one past either side throws.
    EXPECT_THROW(spline.EndPoint(3), std::out_of_range);
    EXPECT_THROW(spline.EndPointPosition(-1), std::out_of_range);

    // The argument is a world position, so the local one becomes (0, 7, 0) - (100, 1, 0) = (-100,
    // 6, 0).
    spline.SetEndPointPosition(1, {0, 7, 0});
    ExpectNear(spline.EndPointPosition(1), {0, 7, 0});
    ExpectNear(spline.EndPoint(1).localPosition(), {-100, 6, 0});
}

TEST_F(SplineTest, HandlesMoveAndTurnWithTheirEndPoint) {
    BezierSpline& spline = MakeSpline({{{0, 0, 0}, {0, 0, -5}, {0, 0, 5}}, {{20, 0, 0}, {0, 0, -5}, {0, 0, 5}}});
    Transform& first = spline.EndPoint(0);
    // Handles are offsets in the end point's own space, so this turn carries the out handle from
    // (0, 0, 5) to (5, 0, 0) and the in handle to the opposite side.
    first.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));  // +z turns to +x
    ExpectNear(spline.KnotAt(0).handleOut, {5, 0, 0});
    ExpectNear(spline.KnotAt(0).handleIn, {-5, 0, 0});
    spline.SetEndPointPosition(0, {0, 3, 0});
    // The handle follows the move: (0, 3, 0) plus the turned offset (5, 0, 0).
    ExpectNear(spline.KnotAt(0).handleOut, {5, 3, 0});

    const BezierKnot a = spline.KnotAt(0), b = spline.KnotAt(1);
    // A segment is shaped by the out handle of its first point and the in handle of its second.
    // With a single open segment the spline parameter is also the segment's own, so 0.3 is passed
    // unchanged.
    const glm::vec3 expected = BezierCurve::Evaluate(a.position, a.handleOut, b.handleIn, b.position, 0.3f);
    ExpectNear(spline.PointAt(0.3f), expected);
    // The snapshot and the direct evaluation agree.
    EXPECT_EQ(spline.Curve().PointAt(0.3f), spline.PointAt(0.3f));
}

TEST_F(SplineTest, LoopAddsTheClosingSegment) {
    BezierSpline& spline = MakeSpline({{{0, 0, 0}}, {{10, 0, 0}}, {{10, 0, 10}}, {{0, 0, 10}}}, true);
    // Closed, four points make four segments, so 0.75 is where the closing one leaves the last
    // point, and 0.875 is its middle, halfway from z = 10 to z = 0.
    ExpectNear(spline.PointAt(0.75f), {0, 0, 10});
    ExpectNear(spline.PointAt(0.875f), {0, 0, 5});  // handles on the points make each segment straight
    ExpectNear(spline.PointAt(1.0f), {0, 0, 0});
    // The chords that straddle a corner cut it, so the measure stays a little under the true 40 and 30.
    const float looped = spline.ApproximateLength(0.0f, 1.0f, 50.0f);
    EXPECT_LT(looped, 40.0f);
    EXPECT_GT(looped, 39.9f);
    // Changed on the live component, the flag counts from the next query on. Three segments
    // remain, so parameter 1 now means the fourth point instead of the first.
    spline.loop = false;
    const float open = spline.ApproximateLength(0.0f, 1.0f, 50.0f);
    EXPECT_LT(open, 30.0f);
    EXPECT_GT(open, 29.9f);
    ExpectNear(spline.PointAt(1.0f), {0, 0, 10});
}

TEST_F(SplineTest, NoEndPoints) {
    BezierSpline& spline = MakeSpline({});
    EXPECT_EQ(spline.EndPointCount(), 0);
    // With no end point there is no position to fall back on, so both queries throw instead of
    // returning the origin or an empty list.
    EXPECT_THROW(spline.PointAt(0.5f), std::out_of_range);
    EXPECT_THROW(spline.SamplePoints(0.0f, 1.0f, 50.0f), std::out_of_range);
}

TEST_F(SplineTest, ReadFromASceneDescription) {
    // The description names component types as strings, so they have to be registered before it is
    // built.
    RegisterSplineComponents();
    const nlohmann::json objects = nlohmann::json::parse(R"([
      {"name":"FlightPath","id":"flight","position":[0,0,100],
       "components":[{"type":"BezierSpline","loop":true}],
       "children":[
         {"name":"P0","position":[0,5,0],"components":[{"type":"BezierPoint","handleIn":[0,0,-5],"handleOut":[0,0,5]}]},
         {"name":"P1","position":[0,5,30],"components":[{"type":"BezierPoint","handleIn":[0,1,-5],"handleOut":[0,0,5]}]}
       ]}])");
    LoadContext context("inline");
    SceneLoader::BuildObjects(objects, context, "/objects", nullptr);
    context.ResolveReferences();
    auto* spline = SceneManager::Instance().Find("FlightPath")->GetComponent<BezierSpline>();
    ASSERT_NE(spline, nullptr);
    EXPECT_TRUE(spline->loop);
    ASSERT_EQ(spline->EndPointCount(), 2);
    // The root sits at z = 100, so P1 at local z = 30 is at 130; its in handle (0, 1, -5) is added
    // to (0, 5, 130), which gives (0, 6, 125).
    ExpectNear(spline->EndPointPosition(1), {0, 5, 130});
    ExpectNear(spline->KnotAt(1).handleIn, {0, 6, 125});
    ExpectNear(spline->KnotAt(0).handleOut, {0, 5, 105});

    const nlohmann::json bad = nlohmann::json::parse(
        R"([{"name":"Bad","components":[{"type":"BezierPoint","handleIn":[0,1]}]}])");
    LoadContext badContext("bad.json");
    // A try block instead of EXPECT_THROW, because the message is checked as well: it has to name
    // the faulty field.
    try {
        SceneLoader::BuildObjects(bad, badContext, "/objects", nullptr);
        FAIL() << "a two-number handle was accepted";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("handleIn"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace Skyvane::Engine::Testing
