/*
 * Turns a spline into the list of points a bird flies along, then puts a bird's position back at
 * the first of them. Both tests use one straight spline whose length and points can be worked out
 * by hand. Assign has to fill the Path before PlaceAtStart can read it.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/scene/SceneManager.hpp"
#include "engine/spline/BezierPoint.hpp"
#include "engine/spline/BezierSpline.hpp"
#include "game/core/Components.hpp"
#include "game/flight/PathSampling.hpp"

namespace Skyvane::Testing {
namespace {

class PathSamplingTest : public ::testing::Test {
protected:

    // A straight 250-unit flight path along +z at height 5, handles at thirds.
    Engine::BezierSpline& Straight() {
        auto& scenes = Engine::SceneManager::Instance();
        Engine::GameObject& object = scenes.Create("FlightPath");
        auto& spline = object.AddComponent<Engine::BezierSpline>();
        for (float z : {0.0f, 250.0f}) {
            Engine::GameObject& p = scenes.Create("P", &object.transform());
            p.transform().SetLocalPosition({0, 5, z});
            // Handles a third of the span long put the control points at z = 0, 83.3, 166.7 and
            // 250, evenly spaced along the line.
            auto& handles = p.AddComponent<Engine::BezierPoint>();
            handles.handleIn = {0, 0, -250.0f / 3.0f};
            handles.handleOut = {0, 0, 250.0f / 3.0f};
        }
        return spline;
    }
};

TEST_F(PathSamplingTest, AssignFillsPointsLengthAndSpline) {
    Engine::BezierSpline& spline = Straight();
    Path path;
    // Old points must be replaced: appending to these 7 would give 508 instead of 501.
    path.Points.assign(7, glm::vec3(1.0f));
    PathSampling::Assign(path, spline, 500.0f);
    EXPECT_EQ(path.Spline.get(), &spline);
    EXPECT_NEAR(path.Length, 250.0f, 1e-3f);
    ASSERT_EQ(path.Points.size(), 501u);
    EXPECT_EQ(path.Points, spline.SamplePoints(0.0f, 1.0f, 500.0f));
    EXPECT_EQ(path.Length, spline.ApproximateLength(0.0f, 1.0f, 500.0f));

    PathSampling::Assign(path, spline, 50.0f);  // the landing path's accuracy
    EXPECT_EQ(path.Points.size(), 51u);
}

TEST_F(PathSamplingTest, PlaceAtStart) {
    Path path;
    PathSampling::Assign(path, Straight(), 50.0f);
    // Nonzero values in every field, so a field left unreset shows up.
    CurrentRelativePosition at{12, glm::vec3(9.0f), 3.0f};
    PathSampling::PlaceAtStart(at, path);
    EXPECT_EQ(at.Index, 0);
    EXPECT_EQ(at.Point, glm::vec3(0, 5, 0));
    EXPECT_EQ(at.DistanceFromStart, 0.0f);
    // An empty path has no first point to stand on, so this throws.
    EXPECT_THROW(PathSampling::PlaceAtStart(at, Path{}), std::out_of_range);
}

}  // namespace
}  // namespace Skyvane::Testing
