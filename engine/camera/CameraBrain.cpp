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
        active_ = nullptr;
        blending_ = false;
        return;
    }
    if (best != active_.get()) {
        VirtualCamera* previous = active_.get();
        if (hasOutput_ && BlendTime > 0.0f && Blend != BlendStyle::Cut) {
            // Start from what is on screen now; while that is exactly the previous camera (no blend running),
            // keep following it live.
            blendFromPose_ = output_;
            blendFrom_ = blending_ || !previous ? Ref<VirtualCamera>() : Ref<VirtualCamera>(previous);
            blendElapsed_ = 0.0f;
            blendDuration_ = BlendTime;
            blending_ = true;
        } else {
            blending_ = false;
        }
        active_ = best;
    }

    const CameraPose target = best->State();
    if (blending_) {
        blendElapsed_ += dt > 0.0f ? dt : 0.0f;
        // A tenth of a millisecond of slack, so that frame times summed in floats finish on the frame expected.
        if (blendElapsed_ + 1e-4f >= blendDuration_) {
            blending_ = false;
        } else {
            if (VirtualCamera* from = blendFrom_.get(); from && from->IsLive()) blendFromPose_ = from->State();
            blendWeight_ = Ease(blendElapsed_ / blendDuration_);
            output_ = CameraPose::Blend(blendFromPose_, target, blendWeight_);
        }
    }
    if (!blending_) output_ = target;
    hasOutput_ = true;
    transform().SetPositionAndRotation(output_.position, output_.rotation);
}

}  // namespace Skyvane::Engine
