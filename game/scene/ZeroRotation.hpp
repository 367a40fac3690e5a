// ZeroRotation: keeps an object at a fixed world rotation whatever its parent does, or facing like the camera.
#pragma once
#include <glm/vec3.hpp>

#include "engine/assets/FieldReader.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/Component.hpp"

namespace Skyvane {

class ZeroRotation : public Engine::Component {
public:
    glm::vec3 DefaultRotation{0.0f};   // Euler angles in degrees
    bool SyncToCamera = false;         // face the same way as the main camera (a billboard)

    void Start() override;
    void Update() override;

    template <class F>
    void Reflect(F& f) {
        f("DefaultRotation", DefaultRotation);
        f("SyncToCamera", SyncToCamera);
    }

private:
    Engine::Ref<Engine::Camera> _camera;
};

}  // namespace Skyvane
