// FlightRegistration: makes the flight's scene components known to the scene loader by their type names.
// Call RegisterFlightComponents() once at start-up, before the UI root or a level scene is read.
#pragma once

namespace Skyvane {

void RegisterFlightComponents();

}  // namespace Skyvane
