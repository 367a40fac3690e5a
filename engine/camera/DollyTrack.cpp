#include "engine/camera/DollyTrack.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.hpp"
#include "engine/scene/SceneManager.hpp"

namespace Skyvane::Engine {

namespace {

// Samples of the arc-length table; enough that a camera moving along a long track shows no steps.
constexpr int kTableSamples = 256;

bool SameCurve(const BezierCurve& a, const BezierCurve& b) {
    if (a.Loop != b.Loop || a.Knots.size() != b.Knots.size()) return false;
    for (size_t i = 0; i < a.Knots.size(); ++i) {
        const BezierKnot& x = a.Knots[i];
        const BezierKnot& y = b.Knots[i];
        if (x.position != y.position || x.handleIn != y.handleIn || x.handleOut != y.handleOut) return false;
    }
    return true;
}

}  // namespace

BezierSpline* DollyTrack::spline() const {
    if (BezierSpline* s = Spline.get()) return s;
    // Components come and go only with a change of the scene's version.
    const uint64_t version = SceneManager::Instance().version();
    if (_ownSplineAt != version) {
        _ownSpline = gameObject().GetComponent<BezierSpline>();
        _ownSplineAt = version;
    }
    return _ownSpline;
}

glm::vec3 DollyTrack::PointAtParameter(float t) const {
    BezierSpline* s = spline();
    if (!s) throw MissingReferenceError("dolly track on " + gameObject().name() + " has no spline");
    return s->PointAt(t);
}

bool DollyTrack::loops() const {
    BezierSpline* s = spline();
    return s && s->loop;
}

glm::vec3 DollyTrack::PointAtPosition(float position) {
    if (std::isnan(position)) position = 0.0f;
    if (loops()) {
        position -= std::floor(position);
    } else {
        position = std::clamp(position, 0.0f, 1.0f);
    }
    if (PositionUnits == Units::SplineParameter) return PointAtParameter(position);
    return PointAtParameter(ParameterForShare(position));
}

void DollyTrack::RebuildLengthTable() {
    _lengths.assign(kTableSamples + 1, 0.0f);
    glm::vec3 previous = PointAtParameter(0.0f);
    for (int i = 1; i <= kTableSamples; ++i) {
        // The last sample of a loop would wrap to the start: stop just short of it.
        float t = static_cast<float>(i) / kTableSamples;
        if (i == kTableSamples && loops()) t = std::nextafter(1.0f, 0.0f);
        glm::vec3 p = PointAtParameter(t);
        _lengths[static_cast<size_t>(i)] = _lengths[static_cast<size_t>(i - 1)] + glm::length(p - previous);
        previous = p;
    }
    _tableValid = true;
}

float DollyTrack::ParameterForShare(float share) {
    // The spline may be moved at run time: rebuild when its world-space shape differs from the cached one.
    if (BezierSpline* s = spline()) {
        // (A handle edited from code alone, with no end point moved, is seen when an end point next moves.)
        bool moved = !_tableValid || s != _cachedSpline || s->loop != _cachedCurve.Loop ||
                     s->transform().childCount() != static_cast<int>(_cachedCurve.Knots.size());
        for (int i = 0; i < s->transform().childCount() && !moved; ++i)
            moved = s->transform().GetChild(i).ChangedSince(_cachedAt);
        if (moved) {
            _cachedSpline = s;
            _cachedAt = Transform::ChangeClock();
            s->Curve(_currentCurve);
            if (!_tableValid || !SameCurve(_currentCurve, _cachedCurve)) {
                std::swap(_cachedCurve, _currentCurve);
                RebuildLengthTable();
            }
        }
    } else if (!_tableValid) {
        RebuildLengthTable();
    }
    const float total = _lengths.back();
    if (!(total > 0.0f)) return share;  // a track of no length: every position is the same place
    const float wanted = share * total;
    auto it = std::lower_bound(_lengths.begin(), _lengths.end(), wanted);
    if (it == _lengths.begin()) return 0.0f;
    if (it == _lengths.end()) return 1.0f;
    const size_t i = static_cast<size_t>(it - _lengths.begin());
    const float a = _lengths[i - 1];
    const float b = _lengths[i];
    const float f = b > a ? (wanted - a) / (b - a) : 0.0f;
    return (static_cast<float>(i - 1) + f) / kTableSamples;
}

}  // namespace Skyvane::Engine
