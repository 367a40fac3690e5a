// EngineModules: registers every engine component type and plugs the engine's modules into the frame loop.
// Call InstallEngineModules() once at start-up, before loading a scene.
#pragma once

namespace Skyvane::Engine {

void InstallEngineModules();

}  // namespace Skyvane::Engine
