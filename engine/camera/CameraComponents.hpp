// CameraComponents: makes the camera components known to scene files.
// Call RegisterCameraComponents() once at start-up, before loading a scene with "VirtualCamera" and friends.
#pragma once

namespace Skyvane::Engine {

// Registers "VirtualCamera", "DollyTrack" and "CameraBrain".
void RegisterCameraComponents();

}  // namespace Skyvane::Engine
