// CoreRegistration: makes the core scene components known to the scene loader by their type names.
// Call RegisterCoreComponents() once at start-up, before any level scene is read.
#pragma once

namespace Skyvane {

void RegisterCoreComponents();

}  // namespace Skyvane
