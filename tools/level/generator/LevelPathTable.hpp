// LevelPathTable: a curve measured by distance, for placing things along a level's path.
// LevelPathTable table(curve); table.PointAt(120) is 120 units along it; ParameterAt / DistanceAtParameter convert.
#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "engine/spline/BezierCurve.hpp"

namespace Skyvane::LevelTool {

class LevelPathTable {
public:
    // Samples the curve densely (`samples` chords) and adds up their lengths.
    explicit LevelPathTable(const Engine::BezierCurve& curve, int samples = 8000);

    float length() const { return _distances.back(); }
    // Point at a distance from the start, held in [0, length].
    glm::vec3 PointAt(float distance) const;
    // Unit direction of travel at a distance (horizontal part only when flat is set).
    glm::vec3 DirectionAt(float distance, bool flat = false) const;
    // The spline parameter at a distance, and the other way round.
    float ParameterAt(float distance) const;
    float DistanceAtParameter(float t) const;
    // Horizontal distance from (x, z) to the nearest sample, and the path distance of that sample.
    float HorizontalDistance(float x, float z, float* alongPath = nullptr) const;

private:
    // Index of the last sample at or before the distance, and the share of the way to the next one.
    void Locate(float distance, size_t& index, float& share) const;

    std::vector<float> _parameters;
    std::vector<float> _distances;
    std::vector<glm::vec3> _points;
};

}  // namespace Skyvane::LevelTool
