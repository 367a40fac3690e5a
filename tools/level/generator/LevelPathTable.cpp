#include "tools/level/generator/LevelPathTable.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

namespace Skyvane::LevelTool {

LevelPathTable::LevelPathTable(const Engine::BezierCurve& curve, int samples) {
    samples = std::max(samples, 2);
    parameters_.reserve(static_cast<size_t>(samples) + 1);
    float total = 0.0f;
    for (int i = 0; i <= samples; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(samples);
        glm::vec3 p = curve.PointAt(t);
        if (!points_.empty()) total += glm::distance(points_.back(), p);
        parameters_.push_back(t);
        distances_.push_back(total);
        points_.push_back(p);
    }
}

void LevelPathTable::Locate(float distance, size_t& index, float& share) const {
    distance = std::clamp(distance, 0.0f, length());
    auto it = std::upper_bound(distances_.begin(), distances_.end(), distance);
    index = it == distances_.begin() ? 0 : static_cast<size_t>(it - distances_.begin()) - 1;
    if (index + 1 >= distances_.size()) index = distances_.size() - 2;
    float gap = distances_[index + 1] - distances_[index];
    share = gap > 0.0f ? std::clamp((distance - distances_[index]) / gap, 0.0f, 1.0f) : 0.0f;
}

glm::vec3 LevelPathTable::PointAt(float distance) const {
    size_t i;
    float share;
    Locate(distance, i, share);
    return points_[i] + (points_[i + 1] - points_[i]) * share;
}

glm::vec3 LevelPathTable::DirectionAt(float distance, bool flat) const {
    const float step = 0.5f;
    glm::vec3 d = PointAt(distance + step) - PointAt(distance - step);
    if (flat) d.y = 0.0f;
    float len = glm::length(d);
    return len > 1e-6f ? d / len : glm::vec3(0.0f, 0.0f, 1.0f);
}

float LevelPathTable::ParameterAt(float distance) const {
    size_t i;
    float share;
    Locate(distance, i, share);
    return parameters_[i] + (parameters_[i + 1] - parameters_[i]) * share;
}

float LevelPathTable::DistanceAtParameter(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    auto it = std::upper_bound(parameters_.begin(), parameters_.end(), t);
    size_t i = it == parameters_.begin() ? 0 : static_cast<size_t>(it - parameters_.begin()) - 1;
    if (i + 1 >= parameters_.size()) return length();
    float share = (t - parameters_[i]) / (parameters_[i + 1] - parameters_[i]);
    return distances_[i] + (distances_[i + 1] - distances_[i]) * share;
}

float LevelPathTable::HorizontalDistance(float x, float z, float* alongPath) const {
    float best = std::numeric_limits<float>::infinity();
    size_t bestIndex = 0;
    // Every fourth sample is close enough for spacing scenery; the samples are a fraction of a unit apart.
    for (size_t i = 0; i < points_.size(); i += 4) {
        float dx = points_[i].x - x, dz = points_[i].z - z;
        float d = dx * dx + dz * dz;
        if (d < best) {
            best = d;
            bestIndex = i;
        }
    }
    if (alongPath) *alongPath = distances_[bestIndex];
    return std::sqrt(best);
}

}  // namespace Skyvane::LevelTool
