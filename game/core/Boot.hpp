// Boot: the start-up scene's component. One frame after start it makes the UI root, registers the
// configuration and loads the level the player last reached.
#pragma once
#include "engine/assets/FieldReader.hpp"
#include "engine/scene/Component.hpp"
#include "game/core/Configuration.hpp"

namespace Skyvane {

class Boot : public Engine::Component {
public:
    Engine::AssetRef<Skyvane::Configuration> Configuration;

    void Start() override;

    template <class F>
    void Reflect(F& f) {
        f("Configuration", Configuration);
    }

private:
    Engine::Routine StartUp();
};

}  // namespace Skyvane
