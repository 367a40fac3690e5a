// AnimatorController: an animation state machine asset: parameters, states and the transitions between them.
// Load with Assets::Load<AnimatorController>("anim/Hero.json") (or fill it in code and call Build); Animator runs it.
#pragma once
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/FieldReader.hpp"

namespace Skyvane::Engine {

enum class AnimatorParameterType { Trigger, Bool, Float, Int };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameterDesc {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0.0f;  // bools and triggers: non-zero is true; ints are rounded
    int id = 0;                 // Animator::StringToHash(name), filled by Build
};

struct AnimatorStateDesc {
    std::string name;
    float length = 1.0f;  // seconds of one play-through at speed 1
    float speed = 1.0f;
    bool loop = false;
};

struct AnimatorCondition {
    std::string param;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
    int parameterIndex = -1;  // filled by Build
};

struct AnimatorTransitionDesc {
    static constexpr const char* AnyState = "Any";

    std::string from;                 // a state's name, or "Any" for a transition possible from every state
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    std::optional<float> exitTime;    // if set: only once the source state's normalised time reaches it
    float duration = 0.0f;            // seconds of cross-fade
    bool toSelf = false;              // "Any" transitions only: may restart the state it leads to
    int fromIndex = -1;               // filled by Build (-1 for "Any")
    int toIndex = -1;
};

class AnimatorController {
public:
    std::vector<AnimatorParameterDesc> parameters;
    std::vector<AnimatorStateDesc> states;
    std::vector<AnimatorTransitionDesc> transitions;
    std::string defaultState = "Idle";

    // Reads the asset and checks it (see Build); AssetError naming the bad value.
    void Reflect(FieldReader& f);

    // Checks names and references and builds the look-ups. Throws AssetError(file, path, problem) for an
    // unknown state or parameter, a duplicate name, a condition that does not suit its parameter's type, or a
    // state length that is not positive.
    void Build(const std::string& file = "<controller>");

    // Index of a state or parameter, or -1.
    int StateIndex(const std::string& name) const;
    int ParameterIndex(int id) const;
    // Transitions from anywhere, then those leaving each state, in file order.
    const std::vector<int>& AnyStateTransitions() const { return _anyTransitions; }
    const std::vector<int>& TransitionsFrom(int state) const { return _fromTransitions.at(static_cast<size_t>(state)); }
    int defaultStateIndex() const { return _defaultStateIndex; }
    // Whether Build has succeeded (its look-ups are ready).
    bool built() const { return _defaultStateIndex >= 0; }

private:
    std::unordered_map<std::string, int> _stateIndex;
    std::unordered_map<int, int> _parameterIndex;
    std::vector<int> _anyTransitions;
    std::vector<std::vector<int>> _fromTransitions;
    int _defaultStateIndex = -1;
};

}  // namespace Skyvane::Engine
