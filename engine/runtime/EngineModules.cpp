#include "engine/runtime/EngineModules.hpp"

#include "engine/assets/SceneLoader.hpp"

namespace Skyvane::Engine {

void InstallEngineModules() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    SceneLoader::Install();
}

}  // namespace Skyvane::Engine
