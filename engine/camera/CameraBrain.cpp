#include "engine/camera/CameraBrain.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/scene/SceneManager.hpp"

namespace Skyvane::Engine {

void CameraBrain::UpdateAll(float dt) {
    SceneManager& scenes = SceneManager::Instance();
    // Kept from frame to frame, so the lists cost no allocation once they have their size.
    static std::vector<VirtualCamera*> cameras;
    static std::vector<CameraBrain*> brains;
    scenes.FindObjectsOfType(cameras);
    std::erase_if(cameras, [](const VirtualCamera* camera) { return !camera->IsLive(); });
    // Every live camera moves each frame, shown or not, so a camera that takes over is already in place.
    for (VirtualCamera* camera : cameras)
        SceneManager::SafeCall(*camera, "UpdateCamera", [&] { camera->UpdateCamera(dt); });
    scenes.FindObjectsOfType(brains);
    for (CameraBrain* brain : brains)
        if (brain->isActiveAndEnabled())
            SceneManager::SafeCall(*brain, "UpdateBrain", [&] { brain->UpdateBrain(cameras, dt); });
}

VirtualCamera* CameraBrain::Pick(const std::vector<VirtualCamera*>& cameras) {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : cameras) {
        if (!camera || !camera->IsLive()) continue;
        if (!best || camera->Priority > best->Priority ||
            (camera->Priority == best->Priority && camera->activationOrder() > best->activationOrder()))
            best = camera;
    }
    return best;
}

float CameraBrain::Ease(float f) const {
    if (Blend == BlendStyle::Linear) return f;
    return f * f * (3.0f - 2.0f * f);
}

void CameraBrain::UpdateBrain(const std::vector<VirtualCamera*>& cameras, float dt) {
    VirtualCamera* best = Pick(cameras);
    if (!best) {
        // Nothing to show: the view stays where it was.
        _active = nullptr;
        _blending = false;
        return;
    }
    if (best != _active.get()) {
        VirtualCamera* previous = _active.get();
        if (_hasOutput && BlendTime > 0.0f && Blend != BlendStyle::Cut) {
            // Start from what is on screen now; while that is exactly the previous camera (no blend running),
            // keep following it live.
            _blendFromPose = _output;
            _blendFrom = _blending || !previous ? Ref<VirtualCamera>() : Ref<VirtualCamera>(previous);
            _blendElapsed = 0.0f;
            _blendDuration = BlendTime;
            _blending = true;
        } else {
            _blending = false;
        }
        _active = best;
    }

    const CameraPose target = best->State();
    if (_blending) {
        _blendElapsed += dt > 0.0f ? dt : 0.0f;
        // A tenth of a millisecond of slack, so that frame times summed in floats finish on the frame expected.
        if (_blendElapsed + 1e-4f >= _blendDuration) {
            _blending = false;
        } else {
            if (VirtualCamera* from = _blendFrom.get(); from && from->IsLive()) _blendFromPose = from->State();
            _blendWeight = Ease(_blendElapsed / _blendDuration);
            _output = CameraPose::Blend(_blendFromPose, target, _blendWeight);
        }
    }
    if (!_blending) _output = target;
    _hasOutput = true;
    transform().SetPositionAndRotation(_output.position, _output.rotation);
}

}  // namespace Skyvane::Engine
