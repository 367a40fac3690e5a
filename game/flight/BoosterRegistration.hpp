// BoosterRegistration: makes the booster's scene component known to the scene loader.
// Call RegisterBoosterComponents() once at start-up, before the booster template or a level is read.
#pragma once

namespace Skyvane {

// "BoosterView" (the root of the booster template).
void RegisterBoosterComponents();

}  // namespace Skyvane
