#include "game/scene/ZeroRotation.hpp"

#include "engine/scene/GameObject.hpp"

namespace Skyvane {

void ZeroRotation::Start() { _camera = Engine::Camera::main(); }

void ZeroRotation::Update() {
    if (SyncToCamera) {
        // A camera removed since start leaves the object as it is rather than failing every frame.
        if (Engine::Camera* camera = _camera.get()) transform().SetRotation(camera->transform().rotation());
        return;
    }
    transform().SetRotation(glm::quat(glm::radians(DefaultRotation)));
}

}  // namespace Skyvane
