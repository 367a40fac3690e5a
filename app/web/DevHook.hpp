// DevHook: the development build's window.skyvane, what browser tests read: race state, the player's bird height and
// progress, scene, frame, loading screen, the newest trace line of each type. Release builds install nothing.
#pragma once

namespace Skyvane {

// Defines window.skyvane (development builds only) and starts keeping the newest trace line per type.
void InstallDevHook();

}  // namespace Skyvane
