#include "game/core/CoreRegistration.hpp"

#include "engine/assets/ComponentRegistry.hpp"
#include "game/core/AnimationInfo.hpp"
#include "game/core/SceneData.hpp"

namespace Skyvane {

void RegisterCoreComponents() {
    Engine::ComponentRegistry::Register<SceneData>("SceneData");
    Engine::ComponentRegistry::Register<AnimationInfo>("AnimationInfo");
}

}  // namespace Skyvane
