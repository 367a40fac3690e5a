// GameSetup: everything the game registers before its first scene: engine modules, the game's meshes, sounds and
// icons, and its component types.
#pragma once

namespace Skyvane {

// Registers every game component type with the scene loader and installs the engine modules. Idempotent.
void InstallGame();

// The scene the game starts in.
inline constexpr const char* BootSceneName = "Boot";

}  // namespace Skyvane
