/*
 * Binds the three camera component types to the strings ComponentRegistry files them under; the
 * strings are separate literals, so renaming a class leaves existing scene names valid.
 */
#include "engine/camera/CameraComponents.hpp"

#include "engine/assets/ComponentRegistry.hpp"
#include "engine/camera/CameraBrain.hpp"
#include "engine/camera/DollyTrack.hpp"
#include "engine/camera/VirtualCamera.hpp"

namespace Skyvane::Engine {

void RegisterCameraComponents() {
    ComponentRegistry::Register<VirtualCamera>("VirtualCamera");
    ComponentRegistry::Register<DollyTrack>("DollyTrack");
    ComponentRegistry::Register<CameraBrain>("CameraBrain");
}

}  // namespace Skyvane::Engine
