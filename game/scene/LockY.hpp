// LockY: levels every end point of a spline to the height of its first one (the level tool's lock-y command).
#pragma once
#include "engine/assets/FieldReader.hpp"
#include "engine/scene/Component.hpp"
#include "engine/spline/BezierSpline.hpp"

namespace Skyvane {

class LockY : public Engine::Component {
public:
    Engine::Ref<Engine::BezierSpline> Spline;

    // Moves children 1..last of the spline's object to the first end point's height where theirs differs;
    // their control points move with them. Returns how many end points moved.
    int Lock();

    template <class F>
    void Reflect(F& f) {
        f("Spline", Spline);
    }
};

}  // namespace Skyvane
