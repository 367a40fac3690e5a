// AnimComponents: makes the animation components known to scene files.
// Call RegisterAnimComponents() once at start-up, before loading a scene with "Animator" or "TimelinePlayer".
#pragma once

namespace Skyvane::Engine {

// Registers "Animator" and "TimelinePlayer".
void RegisterAnimComponents();

}  // namespace Skyvane::Engine
