// VirtualCamera: one candidate view; the CameraBrain shows the live one with the highest Priority.
// Give it a Follow target (sits at FollowOffset behind and above it) or a DollyTrack, and a LookAt target.
#pragma once
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/camera/CameraPose.hpp"
#include "engine/camera/DollyTrack.hpp"
#include "engine/camera/NamedEnumCodec.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "engine/scene/Transform.hpp"

namespace Skyvane::Engine {

class VirtualCamera : public Component {
public:
    // How the camera's position is chosen: trailing the Follow target, riding a dolly track at PathPosition,
    // or staying where its object is placed.
    enum class BodyMode { Follow, TrackedDolly, Fixed };
    // The frame FollowOffset is measured in: the target's heading (its forward flattened onto the ground, so a
    // climbing or rolling target does not swing the camera about), the target's full rotation, or the world axes.
    enum class OffsetSpace { Heading, Target, World };

    // Higher wins; among equals the most recently activated camera wins.
    int Priority = 10;
    // Targets; either may be empty or destroyed, and the camera then holds its last pose.
    Ref<Transform> Follow;
    Ref<Transform> LookAt;

    BodyMode Body = BodyMode::Follow;
    OffsetSpace FollowSpace = OffsetSpace::Heading;
    // Where the camera sits relative to the follow target (x right, y up, z forward): behind and above.
    glm::vec3 FollowOffset{0.0f, 3.0f, -8.0f};
    // Seconds the camera takes to close about 63% of the gap to its wanted place, per axis of the offset frame
    // (sideways, up, forwards); 0 sticks to the target.
    glm::vec3 PositionDamping{0.25f, 0.35f, 0.15f};
    // The camera aims at LookAt + LookAtOffset (world axes), led by the target's velocity times LookAheadTime,
    // so it looks a little ahead of a moving target.
    glm::vec3 LookAtOffset{0.0f, 0.5f, 0.0f};
    float LookAheadTime = 0.4f;
    // Seconds over which the target's velocity is averaged for the look-ahead.
    float LookAheadSmoothing = 0.3f;
    // Seconds the aim takes to close about 63% of its turn; 0 aims exactly.
    float AimDamping = 0.08f;
    // Vertical field of view in degrees.
    float FieldOfView = 60.0f;

    // "TrackedDolly": the track and the position along it, 0 at its start and 1 at its end.
    Ref<DollyTrack> Track;
    float PathPosition = 0.0f;

    template <class F>
    void Reflect(F& f) {
        f("Priority", Priority);
        f("Follow", Follow);
        f("LookAt", LookAt);
        f("Body", Body);
        f("FollowSpace", FollowSpace);
        f("FollowOffset", FollowOffset);
        f("PositionDamping", PositionDamping);
        f("LookAtOffset", LookAtOffset);
        f("LookAheadTime", LookAheadTime);
        f("LookAheadSmoothing", LookAheadSmoothing);
        f("AimDamping", AimDamping);
        f("FieldOfView", FieldOfView);
        f("Track", Track);
        f("PathPosition", PathPosition);
    }

    // --- what the game sets at run time ---
    void SetPriority(int priority) { Priority = priority; }
    // A new target makes the camera jump to its place on the next update instead of sweeping across the level.
    void SetFollow(Transform* target) { Follow = Ref<Transform>(target); }
    void SetLookAt(Transform* target) { LookAt = Ref<Transform>(target); }
    // Held in 0..1 (looping tracks wrap when read).
    void SetPathPosition(float position);
    float pathPosition() const { return PathPosition; }
    DollyTrack* track() const;

    // Live: enabled and its object active. Only live cameras are shown.
    bool IsLive() const { return !IsDestroyed() && isActiveAndEnabled(); }
    // Grows each time the camera becomes live; breaks priority ties.
    uint64_t activationOrder() const { return _activationOrder; }

    // Moves the camera by its body and aim rules over dt seconds; the brain calls it once per frame.
    void UpdateCamera(float dt);
    // The camera's current pose (its object's world position and rotation, and its field of view).
    CameraPose State() const;

    void OnEnable() override;

private:
    void UpdateFollow(Transform& target, float dt, bool snap);
    void UpdateDolly();
    void UpdateAim(Transform& target, float dt, bool snap);
    glm::quat OffsetFrame(const Transform& target);

    uint64_t _activationOrder = 0;
    // The track found on this object when none is referenced, and the scene version it was looked up at.
    mutable DollyTrack* _ownTrack = nullptr;
    mutable uint64_t _ownTrackAt = ~uint64_t{0};
    // Targets seen at the last update (by instance id, which is never reused) and the look-at target's motion.
    int64_t _lastFollowId = -1;
    int64_t _lastLookAtId = -1;
    glm::vec3 _lookAtPrevious{0.0f};
    glm::vec3 _lookAtVelocity{0.0f};
    glm::vec3 _lastHeading{0.0f, 0.0f, 1.0f};
};

template <>
struct FieldCodec<VirtualCamera::BodyMode> {
    static void Read(const nlohmann::json& j, VirtualCamera::BodyMode& out, LoadContext& ctx, const std::string& path) {
        ReadNamedEnum(j, out, ctx, path,
                      {{"Follow", VirtualCamera::BodyMode::Follow},
                       {"TrackedDolly", VirtualCamera::BodyMode::TrackedDolly},
                       {"Fixed", VirtualCamera::BodyMode::Fixed}});
    }
};
template <>
struct FieldCodec<VirtualCamera::OffsetSpace> {
    static void Read(const nlohmann::json& j, VirtualCamera::OffsetSpace& out, LoadContext& ctx,
                     const std::string& path) {
        ReadNamedEnum(j, out, ctx, path,
                      {{"Heading", VirtualCamera::OffsetSpace::Heading},
                       {"Target", VirtualCamera::OffsetSpace::Target},
                       {"World", VirtualCamera::OffsetSpace::World}});
    }
};

}  // namespace Skyvane::Engine
