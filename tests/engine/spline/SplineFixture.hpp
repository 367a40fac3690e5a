// A clean scene per test and a small builder for splines made of child end points.
#pragma once
#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <vector>

#include "engine/scene/SceneManager.hpp"
#include "engine/spline/BezierPoint.hpp"
#include "engine/spline/BezierSpline.hpp"

namespace Skyvane::Engine::Testing {

struct PointDesc {
    glm::vec3 position;
    glm::vec3 handleIn{0.0f};   // local to the end point
    glm::vec3 handleOut{0.0f};
};

class SplineTest : public ::testing::Test {
protected:

    BezierSpline& MakeSpline(const std::vector<PointDesc>& points, bool loop = false) {
        GameObject& object = SceneManager::Instance().Create("Spline");
        BezierSpline& spline = object.AddComponent<BezierSpline>();
        spline.loop = loop;
        for (const PointDesc& p : points) {
            GameObject& child = SceneManager::Instance().Create("P", &object.transform());
            child.transform().SetLocalPosition(p.position);
            BezierPoint& handles = child.AddComponent<BezierPoint>();
            handles.handleIn = p.handleIn;
            handles.handleOut = p.handleOut;
        }
        return spline;
    }

    // A straight line along +z with handles at thirds, so the curve is evenly parametrised.
    BezierSpline& MakeStraight(float length) {
        const float third = length / 3.0f;
        return MakeSpline({{{0, 0, 0}, {0, 0, -third}, {0, 0, third}}, {{0, 0, length}, {0, 0, -third}, {0, 0, third}}});
    }
};

}  // namespace Skyvane::Engine::Testing
