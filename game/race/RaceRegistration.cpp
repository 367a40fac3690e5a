/*
 * Registers BirdView under the name by which scene data refers to it.
 */
#include "game/race/RaceRegistration.hpp"

#include "engine/assets/ComponentRegistry.hpp"
#include "game/ui/BirdView.hpp"

namespace Skyvane {

void RegisterRaceComponents() { Engine::ComponentRegistry::Register<BirdView>("BirdView"); }

}  // namespace Skyvane
