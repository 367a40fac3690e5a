/*
 * Binds each component class to the name it is looked up by, so a changed string no longer matches
 * existing scenes.
 */
#include "game/outcomes/OutcomeRegistration.hpp"

#include "engine/assets/ComponentRegistry.hpp"
#include "game/services/SocialInitializer.hpp"
#include "game/ui/CollectibleView.hpp"

namespace Skyvane {

void RegisterOutcomeComponents() {
    Engine::ComponentRegistry::Register<CollectibleView>("CollectibleView");
    Engine::ComponentRegistry::Register<SocialInitializer>("SocialInitializer");
}

}  // namespace Skyvane
