// BoosterView: marks the root of a booster object placed along the flight path. The object also carries
// the visible ring and a trigger collider tagged with the configuration's BoosterTag; the code needs only this
// marker (bots steer towards it, placement returns it) and the tag (contacts are sorted by it).
#pragma once
#include "engine/scene/Component.hpp"

namespace Skyvane {

class BoosterView : public Engine::Component {
public:
    // No editable fields: the booster's look and size live on its template's other components.
    template <class F>
    void Reflect(F&) {}
};

}  // namespace Skyvane
