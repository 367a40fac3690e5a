#include "engine/camera/VirtualCamera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.hpp"
#include "engine/scene/SceneManager.hpp"

namespace Skyvane::Engine {

namespace {

uint64_t g_activationCounter = 0;

// Share of the remaining gap closed in dt with a time constant of `seconds` (frame-rate independent).
float Approach(float seconds, float dt) {
    if (!(seconds > 0.0f)) return 1.0f;
    if (!(dt > 0.0f)) return 0.0f;
    return 1.0f - std::exp(-dt / seconds);
}

int64_t IdOf(const Transform* t) { return t ? t->GetInstanceID() : -1; }

}  // namespace

void VirtualCamera::OnEnable() { _activationOrder = ++g_activationCounter; }

void VirtualCamera::SetPathPosition(float position) {
    PathPosition = std::isnan(position) ? 0.0f : std::clamp(position, 0.0f, 1.0f);
}

DollyTrack* VirtualCamera::track() const {
    if (DollyTrack* t = Track.get()) return t;
    // Components come and go only with a change of the scene's version.
    const uint64_t version = SceneManager::Instance().version();
    if (_ownTrackAt != version) {
        _ownTrack = gameObject().GetComponent<DollyTrack>();
        _ownTrackAt = version;
    }
    return _ownTrack;
}

CameraPose VirtualCamera::State() const {
    CameraPose pose;
    pose.position = transform().position();
    pose.rotation = transform().rotation();
    pose.fieldOfView = FieldOfView;
    return pose;
}

glm::quat VirtualCamera::OffsetFrame(const Transform& target) {
    switch (FollowSpace) {
        case OffsetSpace::World:
            return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        case OffsetSpace::Target:
            return target.rotation();
        case OffsetSpace::Heading:
        default: {
            glm::vec3 forward = target.forward();
            forward.y = 0.0f;
            // Pointing straight up or down has no heading: keep the last one.
            if (glm::dot(forward, forward) > 1e-8f) _lastHeading = glm::normalize(forward);
            return Transform::LookRotation(_lastHeading, glm::vec3(0.0f, 1.0f, 0.0f));
        }
    }
}

void VirtualCamera::UpdateFollow(Transform& target, float dt, bool snap) {
    const glm::quat frame = OffsetFrame(target);
    const glm::vec3 wanted = target.position() + frame * FollowOffset;
    if (snap) {
        transform().SetPosition(wanted);
        return;
    }
    // Damp each axis of the offset frame on its own, so the camera can keep close behind a fast target while
    // easing its climbs and side moves.
    const glm::vec3 current = transform().position();
    glm::vec3 gap = glm::inverse(frame) * (wanted - current);
    gap.x *= Approach(PositionDamping.x, dt);
    gap.y *= Approach(PositionDamping.y, dt);
    gap.z *= Approach(PositionDamping.z, dt);
    transform().SetPosition(current + frame * gap);
}

void VirtualCamera::UpdateDolly() {
    DollyTrack* rail = track();
    if (!rail) return;  // no track: stay where the level put the camera
    transform().SetPosition(rail->PointAtPosition(PathPosition));
}

void VirtualCamera::UpdateAim(Transform& target, float dt, bool snap) {
    const glm::vec3 targetPosition = target.position();
    if (snap) {
        _lookAtVelocity = glm::vec3(0.0f);
    } else if (dt > 0.0f) {
        const glm::vec3 velocity = (targetPosition - _lookAtPrevious) / dt;
        _lookAtVelocity += (velocity - _lookAtVelocity) * Approach(LookAheadSmoothing, dt);
    }
    _lookAtPrevious = targetPosition;

    const glm::vec3 aimPoint = targetPosition + LookAtOffset + _lookAtVelocity * LookAheadTime;
    const glm::vec3 direction = aimPoint - transform().position();
    if (glm::dot(direction, direction) < 1e-10f) return;  // on top of the target: no direction to look in
    const glm::quat wanted = Transform::LookRotation(direction, glm::vec3(0.0f, 1.0f, 0.0f));
    if (snap) {
        transform().SetRotation(wanted);
        return;
    }
    transform().SetRotation(glm::normalize(glm::slerp(transform().rotation(), wanted, Approach(AimDamping, dt))));
}

void VirtualCamera::UpdateCamera(float dt) {
    Transform* follow = Follow.get();
    Transform* lookAt = LookAt.get();
    const bool newFollow = IdOf(follow) != _lastFollowId;
    const bool newLookAt = IdOf(lookAt) != _lastLookAtId;
    _lastFollowId = IdOf(follow);
    _lastLookAtId = IdOf(lookAt);

    switch (Body) {
        case BodyMode::Follow:
            if (follow) UpdateFollow(*follow, dt, newFollow);
            break;
        case BodyMode::TrackedDolly:
            UpdateDolly();
            break;
        case BodyMode::Fixed:
            break;
    }
    if (lookAt) UpdateAim(*lookAt, dt, newLookAt || (newFollow && Body == BodyMode::Follow));
}

}  // namespace Skyvane::Engine
