// CameraBrain: sits on the object of the rendering camera and shows the best live VirtualCamera.
// The frame loop calls CameraBrain::UpdateAll(dt) once per frame, after routines and tweens.
#pragma once
#include <vector>

#include "engine/camera/CameraPose.hpp"
#include "engine/camera/NamedEnumCodec.hpp"
#include "engine/camera/VirtualCamera.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"

namespace Skyvane::Engine {

class CameraBrain : public Component {
public:
    // How a change of camera is eased: slow start and finish, constant speed, or an instant cut.
    enum class BlendStyle { EaseInOut, Linear, Cut };

    // Seconds a change of camera takes; 0 cuts.
    float BlendTime = 1.0f;
    BlendStyle Blend = BlendStyle::EaseInOut;

    template <class F>
    void Reflect(F& f) {
        f("BlendTime", BlendTime);
        f("Blend", Blend);
    }

    // Moves every live virtual camera, then lets every live brain pick, blend and place its object.
    static void UpdateAll(float dt);

    // The live camera with the highest priority (ties: the most recently activated), or nullptr.
    static VirtualCamera* Pick(const std::vector<VirtualCamera*>& cameras);

    // One brain step over already-updated cameras; UpdateAll calls it.
    void UpdateBrain(const std::vector<VirtualCamera*>& cameras, float dt);

    // The camera being shown (the one blended towards during a blend), or nullptr.
    VirtualCamera* ActiveCamera() const { return _active.get(); }
    bool IsBlending() const { return _blending; }
    // 0 at the start of a blend, 1 at its end (eased); 1 when not blending.
    float BlendWeight() const { return _blending ? _blendWeight : 1.0f; }
    // The pose last written to this object; fieldOfView is what the rendering camera should use.
    const CameraPose& Output() const { return _output; }
    bool HasOutput() const { return _hasOutput; }

private:
    float Ease(float f) const;

    Ref<VirtualCamera> _active;
    CameraPose _output;
    bool _hasOutput = false;

    // The blend in progress: from the previous camera while it stays live, else from its last pose.
    bool _blending = false;
    Ref<VirtualCamera> _blendFrom;
    CameraPose _blendFromPose;
    float _blendElapsed = 0.0f;
    float _blendDuration = 0.0f;
    float _blendWeight = 0.0f;
};

template <>
struct FieldCodec<CameraBrain::BlendStyle> {
    static void Read(const nlohmann::json& j, CameraBrain::BlendStyle& out, LoadContext& ctx, const std::string& path) {
        ReadNamedEnum(j, out, ctx, path,
                      {{"EaseInOut", CameraBrain::BlendStyle::EaseInOut},
                       {"Linear", CameraBrain::BlendStyle::Linear},
                       {"Cut", CameraBrain::BlendStyle::Cut}});
    }
};

}  // namespace Skyvane::Engine
