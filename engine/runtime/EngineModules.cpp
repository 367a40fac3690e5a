#include "engine/runtime/EngineModules.hpp"

#include "engine/assets/SceneLoader.hpp"
#include "engine/camera/CameraBrain.hpp"
#include "engine/camera/CameraComponents.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/spline/SplineRegistration.hpp"

namespace Skyvane::Engine {

void InstallEngineModules() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    SceneLoader::Install();
    RegisterSplineComponents();
    RegisterCameraComponents();

    Runtime& runtime = Runtime::Instance();
    // Cameras follow after routines and tweens moved things, so the view shows this frame's poses.
    runtime.AddHook(Runtime::Phase::LateUpdate, "cameras", [](float dt) { CameraBrain::UpdateAll(dt); });
}

}  // namespace Skyvane::Engine
