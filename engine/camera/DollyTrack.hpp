// DollyTrack: a rail for a virtual camera, laid along a spline in the scene.
// Put it beside (or reference) a BezierSpline; a camera in "TrackedDolly" mode asks PointAtPosition(0..1).
#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "engine/camera/NamedEnumCodec.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "engine/spline/BezierCurve.hpp"
#include "engine/spline/BezierSpline.hpp"

namespace Skyvane::Engine {

class DollyTrack : public Component {
public:
    // How a position of 0..1 is read: as a share of the track's length (even camera speed whatever the
    // segment lengths), or as the spline's own parameter (an equal share per segment).
    enum class Units { Distance, SplineParameter };

    // The spline the track follows; when unset, a BezierSpline on this object is used.
    Ref<BezierSpline> Spline;
    Units PositionUnits = Units::Distance;

    template <class F>
    void Reflect(F& f) {
        f("Spline", Spline);
        f("PositionUnits", PositionUnits);
    }

    // World point at a track position: 0 is the first end point, 1 the last. Open tracks hold positions
    // outside 0..1 at their ends; looping tracks wrap them. Throws MissingReferenceError without a spline.
    glm::vec3 PointAtPosition(float position);

    // The spline in use (the referenced one, else one on this object), or nullptr.
    BezierSpline* spline() const;

protected:
    // World point at spline parameter t; tests replace the spline through this.
    virtual glm::vec3 PointAtParameter(float t) const;
    // Whether the track closes on itself.
    virtual bool loops() const;

private:
    // Spline parameter whose distance from the start is `share` of the whole length.
    float ParameterForShare(float share);
    void RebuildLengthTable();

    // Arc-length table: cumulative chord lengths at evenly spaced parameters, rebuilt when the curve moves.
    std::vector<float> _lengths;
    // The spline found on this object when none is referenced, and the scene version it was looked up at.
    mutable BezierSpline* _ownSpline = nullptr;
    mutable uint64_t _ownSplineAt = ~uint64_t{0};
    BezierCurve _cachedCurve;
    BezierCurve _currentCurve;  // this frame's shape, compared with the cached one (kept for its room)
    // The spline and the transform change clock when the cached curve was read: until one of its end points
    // (or something above them) changes, the curve cannot have moved.
    const BezierSpline* _cachedSpline = nullptr;
    uint64_t _cachedAt = 0;
    bool _tableValid = false;
};

template <>
struct FieldCodec<DollyTrack::Units> {
    static void Read(const nlohmann::json& j, DollyTrack::Units& out, LoadContext& ctx, const std::string& path) {
        ReadNamedEnum(j, out, ctx, path,
                      {{"Distance", DollyTrack::Units::Distance}, {"SplineParameter", DollyTrack::Units::SplineParameter}});
    }
};

}  // namespace Skyvane::Engine
