/*
 * Registers the BoosterView type with the component registry under its own name.
 */
#include "game/flight/BoosterRegistration.hpp"

#include "engine/assets/ComponentRegistry.hpp"
#include "game/ui/BoosterView.hpp"

namespace Skyvane {

void RegisterBoosterComponents() { Engine::ComponentRegistry::Register<BoosterView>("BoosterView"); }

}  // namespace Skyvane
