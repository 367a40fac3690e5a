// RaceRegistration: makes the race's scene components known to the scene loader by their type names.
// Call RegisterRaceComponents() once at start-up, before a bird template or level scene is read.
#pragma once

namespace Skyvane {

void RegisterRaceComponents();

}  // namespace Skyvane
