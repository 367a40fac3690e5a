#include "game/art/BirdPose.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/GameObject.hpp"
#include "game/art/BirdMesh.hpp"

namespace Skyvane {

using Engine::Animator;
using Engine::AnimatorController;
using Engine::Bone;
using Engine::Mesh;
using Engine::Ref;
using Engine::SkinnedMeshRenderer;
using Engine::Transform;

namespace {

constexpr float kTau = 6.28318530718f;
const int kHorizontalDirection = Animator::StringToHash("HorizontalDirection");

float Wave(float cycles, float phase, float shift = 0.0f) { return std::cos(kTau * cycles * phase - shift); }
float Smooth(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Perched: wings folded along the sides, a slow breath through the body and tail, a head that looks about.
BirdPose::Values Idle(float p) {
    BirdPose::Values v;
    float breath = std::sin(kTau * p);
    v.bodyLift = 0.012f * breath;
    v.bodyPitch = 4.0f + 1.5f * breath;
    v.headLift = 0.008f * Wave(2.0f, p);
    v.headPitch = 7.0f * std::sin(kTau * 2.0f * p);
    v.wingUp = -38.0f + 2.0f * breath;
    v.wingBack = 84.0f;
    v.tipBack = 20.0f;
    v.tailUp = 8.0f + 3.0f * breath;
    return v;
}

// A burst of strong, deep flaps, nose high at first and levelling out while the legs fold away.
BirdPose::Values TakeOff(float p) {
    BirdPose::Values v;
    float beat = Wave(4.0f, p);  // 1: wings at the top of the stroke
    v.bodyLift = -0.035f * beat;
    v.bodyPitch = 10.0f + 22.0f * (1.0f - p);
    v.bank = 0.5f;
    v.headPitch = -12.0f * (1.0f - p);
    v.wingUp = 15.0f + 62.0f * beat;
    v.wingBack = 12.0f * (0.5f + 0.5f * beat);
    v.tipUp = 22.0f * Wave(4.0f, p, 0.9f);
    v.tailUp = -18.0f * (1.0f - p);
    v.tailSpread = 1.35f - 0.35f * p;
    float tuck = Smooth(0.25f, 0.85f, p);
    v.legsBack = 90.0f * tuck;
    v.legsLength = 1.0f - 0.45f * tuck;
    return v;
}

// Steady flapping, two beats per play-through, the tips trailing the inner wing.
BirdPose::Values Fly(float p) {
    BirdPose::Values v;
    float beat = Wave(2.0f, p);
    v.bodyLift = -0.02f * beat;
    v.bodyPitch = 5.0f;
    v.bank = 1.0f;
    v.headPitch = -4.0f;
    v.wingUp = 10.0f + 45.0f * beat;
    v.wingBack = 8.0f * (0.5f + 0.5f * beat);
    v.tipUp = 16.0f * Wave(2.0f, p, 0.8f);
    v.tailUp = 2.0f * beat;
    v.legsBack = 90.0f;
    v.legsLength = 0.55f;
    return v;
}

// Wings spread and still, a shallow V, and a slow sway of body and tips.
BirdPose::Values Glide(float p) {
    BirdPose::Values v;
    float sway = std::sin(kTau * p);
    v.bodyLift = 0.01f * Wave(1.0f, p);
    v.bodyPitch = -3.0f;
    v.bodyRoll = 4.0f * sway;
    v.bank = 1.0f;
    v.headPitch = 2.0f;
    v.wingUp = 8.0f + 1.5f * sway;
    v.tipUp = 5.0f + 3.0f * std::sin(kTau * p + 1.0f);
    v.tailSpread = 1.15f;
    v.legsBack = 90.0f;
    v.legsLength = 0.55f;
    return v;
}

// Braking for the ground: wings raised high with a fading flutter, nose up, tail fanned down, legs reaching forward.
BirdPose::Values Land(float p) {
    BirdPose::Values v;
    float flutter = std::sin(kTau * 3.0f * p) * (1.0f - p);
    v.bodyPitch = 28.0f;
    v.bank = 0.3f;
    v.headPitch = -18.0f;
    v.wingUp = 58.0f + 10.0f * flutter;
    v.wingBack = -10.0f;
    v.tipUp = 20.0f + 6.0f * flutter;
    v.tailUp = -25.0f;
    v.tailSpread = 1.4f;
    // The body leans back, so the legs swing back against it to hang down, stretching for the ground.
    v.legsBack = 20.0f;
    v.legsLength = 1.0f + 0.15f * Smooth(0.0f, 0.5f, p);
    return v;
}

glm::quat Axis(float degrees, const glm::vec3& axis) { return glm::angleAxis(glm::radians(degrees), axis); }

}  // namespace

BirdPose::Values BirdPose::Values::Lerp(const Values& a, const Values& b, float t) {
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    Values v;
    v.bodyLift = mix(a.bodyLift, b.bodyLift);
    v.bodyPitch = mix(a.bodyPitch, b.bodyPitch);
    v.bodyRoll = mix(a.bodyRoll, b.bodyRoll);
    v.bank = mix(a.bank, b.bank);
    v.headLift = mix(a.headLift, b.headLift);
    v.headPitch = mix(a.headPitch, b.headPitch);
    v.wingUp = mix(a.wingUp, b.wingUp);
    v.wingBack = mix(a.wingBack, b.wingBack);
    v.tipUp = mix(a.tipUp, b.tipUp);
    v.tipBack = mix(a.tipBack, b.tipBack);
    v.tailUp = mix(a.tailUp, b.tailUp);
    v.tailSpread = mix(a.tailSpread, b.tailSpread);
    v.legsBack = mix(a.legsBack, b.legsBack);
    v.legsLength = mix(a.legsLength, b.legsLength);
    return v;
}

BirdPose::Values BirdPose::StatePose(const std::string& state, float normalizedTime, bool loop) {
    if (!std::isfinite(normalizedTime)) normalizedTime = 0.0f;
    float p = loop ? normalizedTime - std::floor(normalizedTime) : std::clamp(normalizedTime, 0.0f, 1.0f);
    if (state == "Idle") return Idle(p);
    if (state == "TakeOff") return TakeOff(p);
    if (state == "Fly") return Fly(p);
    if (state == "Glide") return Glide(p);
    if (state == "Land") return Land(p);
    return Values{};
}

BirdPose::Values BirdPose::StateNow(const std::string& state, float normalizedTime) const {
    const AnimatorController* controller = animator ? animator->controller() : nullptr;
    int index = controller ? controller->StateIndex(state) : -1;
    if (index < 0) return Values{};
    return StatePose(state, normalizedTime, controller->states[static_cast<size_t>(index)].loop);
}

void BirdPose::FindParts() {
    if (!animator) animator = gameObject().GetComponent<Animator>();
    if (!renderer) renderer = gameObject().GetComponentInChildren<SkinnedMeshRenderer>(true);
}

void BirdPose::Start() { FindParts(); }

BirdPose::Values BirdPose::Evaluate() {
    const std::string& current = animator->CurrentState();
    const bool fading = animator->IsInTransition();
    // A new state while the last cross-fade was still under way: the previous state alone is no longer what the
    // player sees, so fade from the pose shown instead of popping.
    if (_shown && current != _lastCurrent) {
        _frozenFrom = _lastFading && fading;
        _from = _blended;
    }
    if (!fading) _frozenFrom = false;

    Values pose = StateNow(current, animator->NormalizedTime());
    if (fading) {
        Values from = _frozenFrom ? _from : StateNow(animator->PreviousState(), animator->PreviousNormalizedTime());
        pose = Values::Lerp(from, pose, animator->BlendWeight());
    }
    _blended = pose;
    _shown = true;
    _lastCurrent = current;
    _lastFading = fading;

    // Steering: 0.5 is straight ahead; towards 1 the bird turns to its +X side and dips that wing.
    float steer = animator->HasParameter(kHorizontalDirection) ? animator->GetFloat(kHorizontalDirection) : 0.5f;
    if (!std::isfinite(steer)) steer = 0.5f;
    steer = std::clamp(steer, 0.0f, 1.0f);
    pose.bodyRoll += (0.5f - steer) * 2.0f * BankAngle * pose.bank;
    return pose;
}

const std::vector<BirdPose::BoneRole>& BirdPose::RolesOf(const std::shared_ptr<const Mesh>& mesh) {
    if (_rolesMesh == mesh) return _roles;
    _rolesMesh = mesh;
    _roles.clear();
    for (const Bone& b : mesh->bones) {
        BoneRole role = BoneRole::Other;
        if (b.name == BirdBones::Body) role = BoneRole::Body;
        else if (b.name == BirdBones::Head) role = BoneRole::Head;
        else if (b.name == BirdBones::WingL || b.name == BirdBones::WingR) role = BoneRole::Wing;
        else if (b.name == BirdBones::WingTipL || b.name == BirdBones::WingTipR) role = BoneRole::WingTip;
        else if (b.name == BirdBones::Tail) role = BoneRole::Tail;
        else if (b.name == BirdBones::Legs) role = BoneRole::Legs;
        _roles.push_back(role);
    }
    return _roles;
}

void BirdPose::Apply(const Values& v) {
    if (!renderer) return;
    const std::shared_ptr<const Mesh>& mesh = renderer->mesh();
    if (!mesh) return;
    const std::vector<Ref<Transform>>& bones = renderer->bones();
    const std::vector<BoneRole>& roles = RolesOf(mesh);
    const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    for (size_t i = 0; i < bones.size() && i < mesh->bones.size(); ++i) {
        Transform* bone = bones[i].get();
        if (!bone) continue;
        const Bone& b = mesh->bones[i];
        glm::vec3 rest = b.parent >= 0 ? b.pivot - mesh->bones[static_cast<size_t>(b.parent)].pivot : b.pivot;
        glm::vec3 offset(0.0f);
        glm::quat rotation(1, 0, 0, 0);
        glm::vec3 scale(1.0f);
        // Mirrored sides: sweeping and raising turn the left wing the opposite way about Y and Z.
        const float side = b.pivot.x < 0.0f ? -1.0f : 1.0f;
        switch (roles[i]) {
        case BoneRole::Body:
            offset.y = v.bodyLift;
            rotation = Axis(v.bodyRoll, z) * Axis(-v.bodyPitch, x);
            break;
        case BoneRole::Head:
            offset.y = v.headLift;
            rotation = Axis(-v.headPitch, x);
            break;
        case BoneRole::Wing: rotation = Axis(side * v.wingBack, y) * Axis(side * v.wingUp, z); break;
        case BoneRole::WingTip: rotation = Axis(side * v.tipBack, y) * Axis(side * v.tipUp, z); break;
        case BoneRole::Tail:
            rotation = Axis(v.tailUp, x);
            scale.x = v.tailSpread;
            break;
        case BoneRole::Legs:
            rotation = Axis(v.legsBack, x);
            scale.y = v.legsLength;
            break;
        case BoneRole::Other: continue;
        }
        bone->SetLocalPosition(rest + offset);
        bone->SetLocalRotation(rotation);
        bone->SetLocalScale(scale);
    }
}

void BirdPose::Update() {
    FindParts();
    if (!animator || !renderer || !animator->controller()) return;
    _last = Evaluate();
    Apply(_last);
}

}  // namespace Skyvane
