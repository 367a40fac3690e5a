// GameSchedule: the race's systems in their fixed order, then the four one-frame removals.
// The order is the game's contract between systems: a request made before its consumer is handled in the
// same run, one made after it waits for the next run.
#pragma once
#include "engine/ecs/Systems.hpp"

namespace Skyvane {

void AddGameSystems(Engine::Ecs::Systems& systems);
// Shared objects made anew for every level (besides GameData, SceneData, Configuration and UI).
void AddLevelSharedObjects(Engine::Ecs::Systems& systems);

}  // namespace Skyvane
