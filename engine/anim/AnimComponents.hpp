// AnimComponents: makes the animation components known to scene files.
// Call RegisterAnimComponents() once at start-up, before loading a scene with "Animator", "TimelinePlayer" or "BirdPose".
#pragma once

namespace Skyvane::Engine {

// Registers "Animator", "TimelinePlayer" and "BirdPose".
void RegisterAnimComponents();

}  // namespace Skyvane::Engine
