/*
 * Binds each core component class to the name under which the scene loader finds it.
 */
#include "game/core/CoreRegistration.hpp"

#include "engine/assets/ComponentRegistry.hpp"
#include "game/core/AnimationInfo.hpp"
#include "game/core/Boot.hpp"
#include "game/core/Game.hpp"
#include "game/core/SceneData.hpp"
#include "game/ui/LoadingScreen.hpp"

namespace Skyvane {

void RegisterCoreComponents() {
    // The string is the lookup key, separate from the C++ class name, so renaming a class must
    // leave the string matching the scene data.
    Engine::ComponentRegistry::Register<SceneData>("SceneData");
    Engine::ComponentRegistry::Register<AnimationInfo>("AnimationInfo");
    Engine::ComponentRegistry::Register<Boot>("Boot");
    Engine::ComponentRegistry::Register<Game>("Game");
    Engine::ComponentRegistry::Register<LoadingScreen>("LoadingScreen");
}

}  // namespace Skyvane
