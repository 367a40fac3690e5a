// BirdPose: poses a bird's bones (body, head, wings, tail, legs) each frame from its Animator's state and parameters.
// Put it on the bird beside the Animator; it finds the Animator and the SkinnedMeshRenderer below it unless given them.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"

namespace Skyvane {

class BirdPose : public Engine::Component {
public:
    // The pose of the whole bird as a handful of joint values; angles in degrees, 0 everywhere is the rest pose.
    // Values blend linearly, so a cross-fade between two states never takes a long way round.
    struct Values {
        float bodyLift = 0.0f;    // body raised above its rest place, in mesh units
        float bodyPitch = 0.0f;   // nose up
        float bodyRoll = 0.0f;    // right wing (+X) up
        float bank = 0.0f;        // share of the steering bank this state takes, 0..1
        float headLift = 0.0f;
        float headPitch = 0.0f;   // beak up
        float wingUp = 0.0f;      // both wings raised about the shoulders
        float wingBack = 0.0f;    // both wings swept back towards the tail
        float tipUp = 0.0f;       // wing tips raised relative to the inner wings
        float tipBack = 0.0f;     // wing tips swept back relative to the inner wings
        float tailUp = 0.0f;
        float tailSpread = 1.0f;  // width of the tail fan, 1 at rest
        float legsBack = 0.0f;    // legs swung back under the body (tucked for flight)
        float legsLength = 1.0f;  // 1 with legs down, shorter when tucked

        static Values Lerp(const Values& a, const Values& b, float t);
    };

    // The animator to read (found on this object when left empty) and the renderer whose bones move (found on
    // this object or below it when left empty).
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::SkinnedMeshRenderer> renderer;
    // Degrees of roll at full steering ("HorizontalDirection" 0 or 1) in the states that bank.
    float BankAngle = 30.0f;

    template <class F>
    void Reflect(F& f) {
        f("animator", animator);
        f("renderer", renderer);
        f("BankAngle", BankAngle);
    }

    // The pose of one state at a normalised time (play-throughs of the state). Looping states repeat every
    // play-through; the others hold their last pose from 1 on. An unknown state gives the rest pose.
    static Values StatePose(const std::string& state, float normalizedTime, bool loop);

    // The pose the animator asks for now: the previous state faded into the current one by the blend weight, with
    // the steering bank on top. A cross-fade that interrupts an unfinished one fades from the pose last shown.
    Values Evaluate();
    // Writes a pose to the renderer's bones (relative to their rest places); a missing bone is skipped.
    void Apply(const Values& pose);

    void Start() override;
    void Update() override;

    // The pose written by the latest Update.
    const Values& lastPose() const { return _last; }

private:
    void FindParts();
    Values StateNow(const std::string& state, float normalizedTime) const;

    // What each of the mesh's bones is, read from their names once per mesh rather than every frame.
    enum class BoneRole : unsigned char { Other, Body, Head, Wing, WingTip, Tail, Legs };
    const std::vector<BoneRole>& RolesOf(const std::shared_ptr<const Engine::Mesh>& mesh);
    std::vector<BoneRole> _roles;
    std::shared_ptr<const Engine::Mesh> _rolesMesh;  // held, so a new mesh never reuses its address

    Values _last;
    Values _blended;            // _last before the steering bank
    bool _shown = false;        // _last holds a pose that was shown
    std::string _lastCurrent;   // the animator's state when _last was shown
    bool _lastFading = false;   // whether a cross-fade was running then
    bool _frozenFrom = false;   // the running cross-fade starts from `_from` rather than the previous state
    Values _from;
};

}  // namespace Skyvane
