// OutcomeRegistration: makes the outcome and service scene components known to the scene loader.
// Call RegisterOutcomeComponents() once at start-up, before a level or the boot scene is read.
#pragma once

namespace Skyvane {

// "CollectibleView" (on every collectible of a level) and "SocialInitializer" (in the boot scene).
void RegisterOutcomeComponents();

}  // namespace Skyvane
