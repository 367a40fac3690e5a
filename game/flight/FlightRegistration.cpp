/*
 * Registers the StickView type with the component registry under its own name.
 */
#include "game/flight/FlightRegistration.hpp"

#include "engine/assets/ComponentRegistry.hpp"
#include "game/ui/StickView.hpp"

namespace Skyvane {

void RegisterFlightComponents() { Engine::ComponentRegistry::Register<StickView>("StickView"); }

}  // namespace Skyvane
