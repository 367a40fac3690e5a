/*
 * Steps a state machine described by an AnimatorController asset, keeping parameter values, state
 * times and the fade clock per Animator. Setters, Play, CrossFade and Tick first call EnsureReady,
 * which starts over when the asset differs from the one running; the const readers never start it
 * and answer from the asset's defaults instead. Setters only store values: transitions are judged
 * in Tick, and each change of state goes through EnterState. The indices used here come from
 * AnimatorController::Build, which has to succeed before the asset is run.
 */
#include "engine/anim/Animator.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Time.hpp"

namespace Skyvane::Engine {

namespace {
// The state getters return references, so the empty answer needs a string that outlives the call.
const std::string kNoState;

// Names seen by StringToHash, so a warning about an unknown id can say which name it came from.
std::unordered_map<int, std::string>& HashedNames() {
    // A function-local static is built on first use, so ids hashed by static initialisers in other
    // source files find the map ready.
    static std::unordered_map<int, std::string> names;
    return names;
}
}  // namespace

// Bytes are taken as unsigned char, so characters above 127 hash alike whether char is signed or
// not. The cast to int makes many ids negative: "a" gives 0xE40C292C, which is -468965076, so the
// sign of an id says nothing about its validity.
int Animator::StringToHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    const int id = static_cast<int>(hash);
    auto& names = HashedNames();
    // The cap bounds the memory used when names are made at run time. Past it ids work as before,
    // and only the warning text falls back to the number.
    if (names.size() < 4096) names.try_emplace(id, name);
    return id;
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    // Build throws on bad data, and it runs before any member changes, so a failure leaves this
    // Animator on its old controller.
    if (controller && !controller->built()) controller->Build();
    Controller.asset = controller;
    // Dropping the running controller forces a restart even when the same one is passed again.
    _controller.reset();
    EnsureReady();
}

bool Animator::EnsureReady() {
    // Comparing pointers also catches an asset assigned straight to the public Controller field.
    // If both are null there is nothing to run and the result is false.
    if (_controller == Controller.asset) return static_cast<bool>(_controller);
    // A new controller: parameters at their defaults, the default state from its start.
    _controller = Controller.asset;
    _values.clear();
    _warned.clear();
    // State indices of the old controller mean nothing in the new one. With _current at -1,
    // EnterState below records no previous state.
    _current = -1;
    _previous = -1;
    if (!_controller) return false;
    for (const AnimatorParameterDesc& p : _controller->parameters) _values.push_back(DefaultValue(p));
    EnterState(_controller->defaultStateIndex(), 0.0f, 0.0f);
    return true;
}

// Fills all three forms whatever the type, and the type later decides which one is read. A default
// of 2.6 gives flag true, number 2.6 and integer 3.
Animator::Value Animator::DefaultValue(const AnimatorParameterDesc& parameter) {
    Value v;
    v.flag = parameter.defaultValue != 0.0f;
    v.number = parameter.defaultValue;
    v.integer = static_cast<int>(std::lround(parameter.defaultValue));
    return v;
}

// Before the start _values is empty or belongs to another controller, so it must not be indexed
// with a position found in Controller.
Animator::Value Animator::ValueAt(int index) const {
    if (Started()) return _values[size_t(index)];
    return DefaultValue(Controller.asset->parameters[size_t(index)]);
}

// Searches Controller and not the running machine, so getters work before the start. Setters call
// EnsureReady first, which makes the two the same and the index valid for _values. Warnings are
// remembered by id alone: after SetBool has warned about an id, SetTrigger on that id stays silent
// until a new controller starts.
int Animator::Lookup(int id, std::initializer_list<AnimatorParameterType> types, const char* what) const {
    const AnimatorController* controller = Controller.asset.get();
    if (!controller) {
        if (_warned.insert(id).second)
            Log::Warn(gameObject().name() + "/Animator: " + what + " on an animator without a controller");
        return -1;
    }
    const int index = controller->ParameterIndex(id);
    if (index >= 0)
        for (AnimatorParameterType type : types)
            if (controller->parameters[static_cast<size_t>(index)].type == type) return index;
    if (_warned.insert(id).second) {
        std::string name = "id " + std::to_string(id);
        if (index >= 0) name = "\"" + controller->parameters[static_cast<size_t>(index)].name + "\"";
        else if (auto it = HashedNames().find(id); it != HashedNames().end()) name = "the name \"" + it->second + "\"";
        Log::Warn(gameObject().name() + "/Animator: " + what + ": " +
                  (index >= 0 ? "parameter " + name + " is of another type" : "no parameter with " + name) + "; ignored");
    }
    return -1;
}

// The flag stays up until a transition conditioned on it starts or ResetTrigger is called, so a
// trigger set between ticks waits for one that can use it.
void Animator::SetTrigger(int id) {
    EnsureReady();
    if (int i = Lookup(id, {AnimatorParameterType::Trigger}, "SetTrigger"); i >= 0) _values[size_t(i)].flag = true;
}
void Animator::ResetTrigger(int id) {
    EnsureReady();
    if (int i = Lookup(id, {AnimatorParameterType::Trigger}, "ResetTrigger"); i >= 0) _values[size_t(i)].flag = false;
}
bool Animator::GetTrigger(int id) const {
    int i = Lookup(id, {AnimatorParameterType::Trigger}, "GetTrigger");
    return i >= 0 && ValueAt(i).flag;
}
void Animator::SetBool(int id, bool value) {
    EnsureReady();
    if (int i = Lookup(id, {AnimatorParameterType::Bool}, "SetBool"); i >= 0) _values[size_t(i)].flag = value;
}
bool Animator::GetBool(int id) const {
    int i = Lookup(id, {AnimatorParameterType::Bool}, "GetBool");
    return i >= 0 && ValueAt(i).flag;
}
void Animator::SetFloat(int id, float value) {
    EnsureReady();
    if (int i = Lookup(id, {AnimatorParameterType::Float}, "SetFloat"); i >= 0) _values[size_t(i)].number = value;
}
float Animator::GetFloat(int id) const {
    int i = Lookup(id, {AnimatorParameterType::Float}, "GetFloat");
    return i >= 0 ? ValueAt(i).number : 0.0f;
}
void Animator::SetInteger(int id, int value) {
    EnsureReady();
    if (int i = Lookup(id, {AnimatorParameterType::Int}, "SetInteger"); i >= 0) _values[size_t(i)].integer = value;
}
int Animator::GetInteger(int id) const {
    int i = Lookup(id, {AnimatorParameterType::Int}, "GetInteger");
    return i >= 0 ? ValueAt(i).integer : 0;
}
bool Animator::HasParameter(int id) const { return Controller.asset && Controller.asset->ParameterIndex(id) >= 0; }

const std::string& Animator::CurrentState() const {
    if (!Controller.asset) return kNoState;
    const int state = Started() ? _current : Controller.asset->defaultStateIndex();
    return state >= 0 ? Controller.asset->states[size_t(state)].name : kNoState;
}

const std::string& Animator::PreviousState() const {
    if (!Started() || _previous < 0) return kNoState;
    return _controller->states[size_t(_previous)].name;
}

// With a fade of 0.5 seconds, 0.2 elapsed gives 0.4. Outside a fade the current state has full
// weight.
float Animator::BlendWeight() const {
    if (!IsInTransition() || !(_fadeDuration > 0.0f)) return 1.0f;
    return std::min(_fadeElapsed / _fadeDuration, 1.0f);
}

// Only two states are kept. If A is fading into B and C is entered, B becomes the previous state
// at its present time and A drops out of the blend at once. A duration of 0 also ends any fade
// still running.
void Animator::EnterState(int state, float normalizedTime, float fadeDuration) {
    if (_current >= 0) {
        _previous = _current;
        _previousTime = _currentTime;
    }
    _current = state;
    _currentTime = normalizedTime;
    _fading = fadeDuration > 0.0f && _previous >= 0;
    _fadeElapsed = 0.0f;
    _fadeDuration = fadeDuration;
}

void Animator::Play(const std::string& state, float normalizedTime) {
    if (!EnsureReady()) {
        Log::Warn(gameObject().name() + "/Animator: Play(\"" + state + "\") on an animator without a controller");
        return;
    }
    const int index = _controller->StateIndex(state);
    if (index < 0) {
        Log::Warn(gameObject().name() + "/Animator: Play: no state named \"" + state + "\"; ignored");
        return;
    }
    EnterState(index, normalizedTime, 0.0f);
}

void Animator::CrossFade(const std::string& state, float duration) {
    if (!EnsureReady()) return;
    const int index = _controller->StateIndex(state);
    if (index < 0) {
        Log::Warn(gameObject().name() + "/Animator: CrossFade: no state named \"" + state + "\"; ignored");
        return;
    }
    EnterState(index, 0.0f, duration);
}

bool Animator::ConditionHolds(const AnimatorCondition& c) const {
    const Value& v = _values[size_t(c.parameterIndex)];
    const AnimatorParameterType type = _controller->parameters[size_t(c.parameterIndex)].type;
    // Greater and Less compare in float for both number types, while Equals and NotEqual round the
    // threshold, so 2.6 matches the integer 3. Build has already refused modes that do not fit the
    // parameter's type.
    const float number = type == AnimatorParameterType::Int ? float(v.integer) : v.number;
    switch (c.mode) {
        case AnimatorConditionMode::If: return v.flag;
        case AnimatorConditionMode::IfNot: return !v.flag;
        case AnimatorConditionMode::Greater: return number > c.threshold;
        case AnimatorConditionMode::Less: return number < c.threshold;
        case AnimatorConditionMode::Equals: return v.integer == int(std::lround(c.threshold));
        case AnimatorConditionMode::NotEqual: return v.integer != int(std::lround(c.threshold));
    }
    return false;
}

bool Animator::TransitionReady(const AnimatorTransitionDesc& t) const {
    // exitTime counts play-throughs of the current state, so 0.75 passes once three quarters have
    // played. The time is not wrapped on a loop, so it still passes at 1.2.
    if (t.exitTime && _currentTime < *t.exitTime) return false;
    for (const AnimatorCondition& c : t.conditions)
        if (!ConditionHolds(c)) return false;
    return true;
}

// Bool parameters keep their value. Without the trigger reset, the same trigger could fire again
// on a later tick.
void Animator::StartTransition(const AnimatorTransitionDesc& t) {
    // The triggers that let this transition through are used up.
    for (const AnimatorCondition& c : t.conditions)
        if (_controller->parameters[size_t(c.parameterIndex)].type == AnimatorParameterType::Trigger)
            _values[size_t(c.parameterIndex)].flag = false;
    EnterState(t.toIndex, 0.0f, t.duration);
}

void Animator::Tick(float dt) {
    if (!EnsureReady() || _current < 0) return;
    dt *= Speed;
    // Written as a negated test so that NaN becomes 0 as well as negative steps. Transitions are
    // still judged when the step is 0.
    if (!(dt >= 0.0f)) dt = 0.0f;
    const auto advance = [&](int state, float& time) {
        const AnimatorStateDesc& s = _controller->states[size_t(state)];
        // Turns seconds into play-throughs: 0.1 seconds at speed 2 in a state of length 0.5 adds
        // 0.4. Build guarantees a length above 0.
        time += dt * s.speed / s.length;
    };
    advance(_current, _currentTime);
    if (_fading) {
        advance(_previous, _previousTime);
        // The fade runs on dt scaled by the Animator's Speed, but not by the speed of either
        // state.
        _fadeElapsed += dt;
        if (_fadeElapsed >= _fadeDuration) _fading = false;
    }
    // Transitions from anywhere are looked at first, then those leaving the current state; the first ready wins.
    for (int i : _controller->AnyStateTransitions()) {
        const AnimatorTransitionDesc& t = _controller->transitions[size_t(i)];
        // Without this skip, a bool that stays true would restart its target state on every tick.
        if (t.toIndex == _current && !t.toSelf) continue;
        if (TransitionReady(t)) {
            StartTransition(t);
            // Leaving here limits a tick to one transition, so a chain of two needs two ticks, and
            // the new state begins to advance on the next one.
            return;
        }
    }
    // These are judged during a fade too, so a fade can be interrupted by the next transition.
    for (int i : _controller->TransitionsFrom(_current)) {
        const AnimatorTransitionDesc& t = _controller->transitions[size_t(i)];
        if (TransitionReady(t)) {
            StartTransition(t);
            return;
        }
    }
}

void Animator::Update() { Tick(Time::deltaTime()); }

}  // namespace Skyvane::Engine
