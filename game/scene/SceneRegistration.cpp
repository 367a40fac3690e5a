/*
 * Ties each scene helper's class to a text name in the component registry, through one call that
 * start-up code makes.
 */
#include "game/scene/SceneRegistration.hpp"

#include "engine/assets/ComponentRegistry.hpp"
#include "game/scene/DrawForward.hpp"
#include "game/scene/FlyPathInfo.hpp"
#include "game/scene/LockY.hpp"
#include "game/scene/Player.hpp"
#include "game/scene/RandomizatorFiller.hpp"
#include "game/scene/Spinner.hpp"
#include "game/scene/ZeroRotation.hpp"

namespace Skyvane {

void RegisterSceneComponents() {
    using Engine::ComponentRegistry;
    // The name matches the "type" value in scene JSON, as with "Spinner", so changing one means
    // changing the scenes that use it.
    ComponentRegistry::Register<FlyPathInfo>("FlyPathInfo");
    ComponentRegistry::Register<LockY>("LockY");
    ComponentRegistry::Register<ZeroRotation>("ZeroRotation");
    ComponentRegistry::Register<RandomizatorFiller>("RandomizatorFiller");
    ComponentRegistry::Register<DrawForward>("DrawForward");
    ComponentRegistry::Register<Player>("Player");
    ComponentRegistry::Register<Spinner>("Spinner");
}

}  // namespace Skyvane
