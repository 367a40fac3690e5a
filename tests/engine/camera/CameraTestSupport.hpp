// Shared fixture for camera tests: a clean scene, and frames that end with the camera brain's step.
#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/camera/CameraBrain.hpp"
#include "engine/camera/VirtualCamera.hpp"
#include "tests/engine/scene/SceneTestSupport.hpp"

namespace Skyvane::Engine::Testing {

class CameraTest : public SceneTest {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void CameraFrame(float dt = kDt) {
        Frame(dt);
        CameraBrain::UpdateAll(dt);
    }
    void CameraFrames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) CameraFrame(dt);
    }
    // A camera that stays where it is put, facing +Z.
    VirtualCamera& FixedCamera(const char* name, glm::vec3 position, int priority) {
        GameObject& object = scenes().Create(name);
        object.transform().SetPosition(position);
        auto& camera = object.AddComponent<VirtualCamera>();
        camera.Body = VirtualCamera::BodyMode::Fixed;
        camera.Priority = priority;
        return camera;
    }
    CameraBrain& Brain(float blendTime = 1.0f, CameraBrain::BlendStyle style = CameraBrain::BlendStyle::EaseInOut) {
        auto& brain = scenes().Create("Main Camera").AddComponent<CameraBrain>();
        brain.BlendTime = blendTime;
        brain.Blend = style;
        return brain;
    }
};

}  // namespace Skyvane::Engine::Testing
