// FlyPathInfo: shows level builders how long a bird at the base speed needs for the spline on its object.
// It removes itself when the game runs; the level tool's `info` command reads the same value.
#pragma once
#include <string>

#include "engine/assets/FieldReader.hpp"
#include "engine/scene/Component.hpp"
#include "engine/spline/BezierSpline.hpp"
#include "game/core/Configuration.hpp"

namespace Skyvane {

class FlyPathInfo : public Engine::Component {
public:
    Engine::AssetRef<Skyvane::Configuration> Configuration;
    Engine::Ref<Engine::BezierSpline> Spline;
    std::string Time;

    // While the game runs it never takes part in a race.
    void Start() override;
    // The editor's "value changed" moment: an empty Spline takes the one on this object.
    void OnValidate();
    // The editor's update: Time = length at accuracy 50 / BirdSpeed as "{0:F2}s"; unchanged without a configuration.
    void EditorUpdate();

    // "25.00s" for 25 seconds.
    static std::string FormatTime(float seconds);

    template <class F>
    void Reflect(F& f) {
        f("Configuration", Configuration);
        f("Spline", Spline);
        f("Time", Time);
    }
};

}  // namespace Skyvane
