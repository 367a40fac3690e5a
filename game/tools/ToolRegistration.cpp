/*
 * Ties each level-building component type to the name string the component registry holds for it.
 */
#include "game/tools/ToolRegistration.hpp"

#include "engine/assets/ComponentRegistry.hpp"
#include "game/tools/DrawForward.hpp"
#include "game/tools/FlyPathInfo.hpp"
#include "game/tools/LockY.hpp"
#include "game/tools/Player.hpp"
#include "game/tools/RandomizatorFiller.hpp"
#include "game/tools/Spinner.hpp"
#include "game/tools/ZeroRotation.hpp"

namespace Skyvane {

// The names are plain string literals, so renaming a class leaves its registered name unchanged
// until the literal is edited too.
void RegisterToolComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<FlyPathInfo>("FlyPathInfo");
    ComponentRegistry::Register<LockY>("LockY");
    ComponentRegistry::Register<ZeroRotation>("ZeroRotation");
    ComponentRegistry::Register<RandomizatorFiller>("RandomizatorFiller");
    ComponentRegistry::Register<DrawForward>("DrawForward");
    ComponentRegistry::Register<Player>("Player");
    ComponentRegistry::Register<Spinner>("Spinner");
}

}  // namespace Skyvane
