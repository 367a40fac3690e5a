// Spinner: turns its object steadily about the world's up axis, so a level's collectibles catch the eye.
// Scene JSON: {"type": "Spinner", "DegreesPerSecond": 140}.
#pragma once
#include "engine/scene/Component.hpp"

namespace Skyvane {

class Spinner : public Engine::Component {
public:
    float DegreesPerSecond = 90.0f;   // positive turns +Z towards +X

    void Update() override;

    template <class F>
    void Reflect(F& f) {
        f("DegreesPerSecond", DegreesPerSecond);
    }
};

}  // namespace Skyvane
