/*
 * Samples a curve at even parameter steps and keeps parameter, distance travelled and point in
 * three parallel arrays. Lookups by distance go through Locate, which finds the chord and the
 * share along it, and then interpolate linearly; DistanceAtParameter searches the other way.
 * Distances are sums of straight chords, so they come out slightly under the true curve length.
 */
#include "tools/level/generator/LevelPathTable.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

namespace Skyvane::LevelTool {

LevelPathTable::LevelPathTable(const Engine::BezierCurve& curve, int samples) {
    // At least two chords, so the arrays hold three samples or more and Locate can step back from
    // the last one.
    samples = std::max(samples, 2);
    _parameters.reserve(static_cast<size_t>(samples) + 1);
    float total = 0.0f;
    for (int i = 0; i <= samples; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(samples);
        glm::vec3 p = curve.PointAt(t);
        if (!_points.empty()) total += glm::distance(_points.back(), p);
        _parameters.push_back(t);
        _distances.push_back(total);
        _points.push_back(p);
    }
}

void LevelPathTable::Locate(float distance, size_t& index, float& share) const {
    distance = std::clamp(distance, 0.0f, length());
    // upper_bound gives the first sample beyond the distance, so the one before it starts the
    // chord. With samples at 0, 10 and 30, a distance of 15 gives index 1 and share 0.25.
    auto it = std::upper_bound(_distances.begin(), _distances.end(), distance);
    index = it == _distances.begin() ? 0 : static_cast<size_t>(it - _distances.begin()) - 1;
    // At the full length the last sample is found; stepping back one keeps index + 1 valid, with a
    // share of 1.
    if (index + 1 >= _distances.size()) index = _distances.size() - 2;
    float gap = _distances[index + 1] - _distances[index];
    share = gap > 0.0f ? std::clamp((distance - _distances[index]) / gap, 0.0f, 1.0f) : 0.0f;
}

glm::vec3 LevelPathTable::PointAt(float distance) const {
    size_t i;
    float share;
    Locate(distance, i, share);
    return _points[i] + (_points[i + 1] - _points[i]) * share;
}

glm::vec3 LevelPathTable::DirectionAt(float distance, bool flat) const {
    const float step = 0.5f;
    // PointAt clamps, so at either end the chord is half as long; dividing by its own length still
    // gives a unit vector.
    glm::vec3 d = PointAt(distance + step) - PointAt(distance - step);
    if (flat) d.y = 0.0f;
    float len = glm::length(d);
    // Falls back to +z when the chord has no length, as on a vertical stretch with flat set.
    return len > 1e-6f ? d / len : glm::vec3(0.0f, 0.0f, 1.0f);
}

float LevelPathTable::ParameterAt(float distance) const {
    size_t i;
    float share;
    Locate(distance, i, share);
    return _parameters[i] + (_parameters[i + 1] - _parameters[i]) * share;
}

float LevelPathTable::DistanceAtParameter(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    auto it = std::upper_bound(_parameters.begin(), _parameters.end(), t);
    size_t i = it == _parameters.begin() ? 0 : static_cast<size_t>(it - _parameters.begin()) - 1;
    // t = 1 lands on the last sample, which has no next one to interpolate towards.
    if (i + 1 >= _parameters.size()) return length();
    float share = (t - _parameters[i]) / (_parameters[i + 1] - _parameters[i]);
    return _distances[i] + (_distances[i + 1] - _distances[i]) * share;
}

float LevelPathTable::HorizontalDistance(float x, float z, float* alongPath) const {
    float best = std::numeric_limits<float>::infinity();
    size_t bestIndex = 0;
    // Every fourth sample is close enough for spacing scenery; the samples are a fraction of a unit apart.
    for (size_t i = 0; i < _points.size(); i += 4) {
        float dx = _points[i].x - x, dz = _points[i].z - z;
        // Squared distances are enough to compare; the root is taken once at the end.
        float d = dx * dx + dz * dz;
        if (d < best) {
            best = d;
            bestIndex = i;
        }
    }
    if (alongPath) *alongPath = _distances[bestIndex];
    return std::sqrt(best);
}

}  // namespace Skyvane::LevelTool
