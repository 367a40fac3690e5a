#include "game/GameSetup.hpp"

#include "engine/runtime/EngineModules.hpp"
#include "game/core/CoreRegistration.hpp"

namespace Skyvane {

void InstallGame() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Engine::InstallEngineModules();
    RegisterCoreComponents();
}

}  // namespace Skyvane
