// Animator: runs an AnimatorController on a scene object: named parameters drive transitions between states.
// Compute parameter ids once (static const int Fly = Animator::StringToHash("Fly")); then SetBool(Fly, true), etc.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.hpp"
#include "engine/assets/FieldReader.hpp"
#include "engine/scene/Component.hpp"

namespace Skyvane::Engine {

class Animator : public Component {
public:
    // The state machine, by asset path ("anim/Hero.json").
    AssetRef<AnimatorController> Controller;
    // Multiplies the passing of time in every state.
    float Speed = 1.0f;

    template <class F>
    void Reflect(F& f) {
        f("Controller", Controller);
        f("Speed", Speed);
    }

    // A stable 32-bit hash of a name (FNV-1a), the same in every run and on every platform.
    static int StringToHash(std::string_view name);

    // Replaces the state machine: parameters take their defaults and the default state starts.
    void SetController(std::shared_ptr<AnimatorController> controller);
    const AnimatorController* controller() const { return _controller.get(); }

    // --- parameters --- An unknown name or id, or one of another type, is ignored with a warning (once per
    // parameter); reads then give false / 0.
    void SetTrigger(int id);
    void SetTrigger(const std::string& name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void ResetTrigger(const std::string& name) { ResetTrigger(StringToHash(name)); }
    bool GetTrigger(int id) const;
    void SetBool(int id, bool value);
    void SetBool(const std::string& name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(int id) const;
    bool GetBool(const std::string& name) const { return GetBool(StringToHash(name)); }
    void SetFloat(int id, float value);
    void SetFloat(const std::string& name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(int id) const;
    float GetFloat(const std::string& name) const { return GetFloat(StringToHash(name)); }
    void SetInteger(int id, int value);
    void SetInteger(const std::string& name, int value) { SetInteger(StringToHash(name), value); }
    int GetInteger(int id) const;
    int GetInteger(const std::string& name) const { return GetInteger(StringToHash(name)); }
    bool HasParameter(int id) const;

    // --- states ---
    // Switches to the state at once (no cross-fade), at the given normalised time. Unknown names are ignored
    // with a warning.
    void Play(const std::string& state, float normalizedTime = 0.0f);
    // Starts a cross-fade of `duration` seconds to the state.
    void CrossFade(const std::string& state, float duration);

    // The state playing (during a cross-fade, the one faded in); "" without a controller.
    const std::string& CurrentState() const;
    // The state being faded out during a cross-fade, else the state played before the current one ("" if none).
    const std::string& PreviousState() const;
    // Weight of the current state: 0 at the start of a cross-fade, 1 once it is complete.
    float BlendWeight() const;
    bool IsInTransition() const { return Started() && _fading; }
    // Play-throughs of the current state so far: 0 on entry, 1 at the end of its length (looping states go on).
    float NormalizedTime() const { return Started() ? _currentTime : 0.0f; }
    float PreviousNormalizedTime() const { return Started() ? _previousTime : 0.0f; }

    // Advances the machine by dt seconds: state times, the cross-fade, then at most one transition.
    void Tick(float dt);
    void Update() override;

private:
    struct Value {
        bool flag = false;  // triggers and bools
        float number = 0.0f;
        int integer = 0;
    };
    // Whether the machine runs Controller. A controller not started yet starts at the next change or tick;
    // until then the readers answer as it would start: parameters at their defaults, in its default state.
    bool Started() const { return _controller && _controller == Controller.asset; }
    // Starts Controller's machine if it is not the one running; false without a controller.
    bool EnsureReady();
    // The parameter's index in Controller if it exists and has one of the types wanted, else -1 (and a
    // warning, once).
    int Lookup(int id, std::initializer_list<AnimatorParameterType> types, const char* what) const;
    // The parameter's value in the running machine, or its default before Controller has started.
    Value ValueAt(int index) const;
    static Value DefaultValue(const AnimatorParameterDesc& parameter);
    bool ConditionHolds(const AnimatorCondition& c) const;
    bool TransitionReady(const AnimatorTransitionDesc& t) const;
    void StartTransition(const AnimatorTransitionDesc& t);
    void EnterState(int state, float normalizedTime, float fadeDuration);

    std::shared_ptr<AnimatorController> _controller;  // the controller whose machine runs
    std::vector<Value> _values;
    mutable std::unordered_set<int> _warned;  // ids already warned about, so each warning comes once
    int _current = -1;
    int _previous = -1;
    float _currentTime = 0.0f;
    float _previousTime = 0.0f;
    bool _fading = false;
    float _fadeElapsed = 0.0f;
    float _fadeDuration = 0.0f;
};

}  // namespace Skyvane::Engine
