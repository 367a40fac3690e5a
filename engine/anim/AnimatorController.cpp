/*
 * Reads an animation state machine from JSON, checks it and turns its names into indices. The
 * FieldCodec specialisations each read one kind of element, Reflect gathers the lists through
 * them, and Build then checks the whole and fills the lookup tables. Animator indexes states,
 * parameters and transitions with those results without range checks, so Build must run again
 * after the lists change. Bad data is reported by throwing AssetError with the file and the path
 * of the element, such as /transitions/2/to.
 */
#include "engine/anim/AnimatorController.hpp"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "engine/anim/Animator.hpp"

namespace Skyvane::Engine {

namespace {

// Matches the exact spelling, case included, and collects the words passed over for the error
// text. For a parameter type, "trigger" in lower case throws with the list "Trigger", "Bool",
// "Float", "Int"; so does any value that is not a string.
template <class E>
void ReadWord(const nlohmann::json& j, E& out, LoadContext& ctx, const std::string& path,
              std::initializer_list<std::pair<const char*, E>> words) {
    std::string expected;
    for (const auto& [word, value] : words) {
        if (j.is_string() && j.get<std::string>() == word) {
            out = value;
            return;
        }
        expected += (expected.empty() ? "\"" : ", \"") + std::string(word) + "\"";
    }
    throw AssetError(ctx.file(), path, "expected one of " + expected);
}

FieldReader ObjectReader(const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
    if (!j.is_object()) throw AssetError(ctx.file(), path, "expected an object");
    return FieldReader(j, ctx, path);
}

// Used for the wording of error messages only; the spelling accepted in files is that of the codec
// below.
const char* TypeWord(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Trigger: return "trigger";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
    }
    return "?";
}

}  // namespace

// The enum codecs stand before the structs that read them, because a specialisation must be
// declared before the first use that would instantiate the general template.
template <>
struct FieldCodec<AnimatorParameterType> {
    static void Read(const nlohmann::json& j, AnimatorParameterType& out, LoadContext& ctx, const std::string& path) {
        ReadWord(j, out, ctx, path,
                 {{"Trigger", AnimatorParameterType::Trigger}, {"Bool", AnimatorParameterType::Bool},
                  {"Float", AnimatorParameterType::Float}, {"Int", AnimatorParameterType::Int}});
    }
};
template <>
struct FieldCodec<AnimatorConditionMode> {
    static void Read(const nlohmann::json& j, AnimatorConditionMode& out, LoadContext& ctx, const std::string& path) {
        ReadWord(j, out, ctx, path,
                 {{"If", AnimatorConditionMode::If}, {"IfNot", AnimatorConditionMode::IfNot},
                  {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
                  {"Equals", AnimatorConditionMode::Equals}, {"NotEqual", AnimatorConditionMode::NotEqual}});
    }
};
template <>
struct FieldCodec<AnimatorParameterDesc> {
    static void Read(const nlohmann::json& j, AnimatorParameterDesc& out, LoadContext& ctx, const std::string& path) {
        FieldReader f = ObjectReader(j, ctx, path);
        f("name", out.name);
        f("type", out.type);
        // Flags and numbers share one float: true is stored as 1 and false as 0, and
        // Animator::DefaultValue turns any nonzero value back into a set flag. Without the key the
        // description keeps its initial value.
        if (auto it = j.find("default"); it != j.end()) {
            if (it->is_boolean()) out.defaultValue = it->get<bool>() ? 1.0f : 0.0f;
            else if (it->is_number()) out.defaultValue = it->get<float>();
            else throw AssetError(ctx.file(), path + "/default", "expected a number or true/false");
        }
    }
};
template <>
struct FieldCodec<AnimatorStateDesc> {
    static void Read(const nlohmann::json& j, AnimatorStateDesc& out, LoadContext& ctx, const std::string& path) {
        FieldReader f = ObjectReader(j, ctx, path);
        f("name", out.name);
        f("length", out.length);
        f("speed", out.speed);
        f("loop", out.loop);
    }
};
template <>
struct FieldCodec<AnimatorCondition> {
    static void Read(const nlohmann::json& j, AnimatorCondition& out, LoadContext& ctx, const std::string& path) {
        FieldReader f = ObjectReader(j, ctx, path);
        f("param", out.param);
        f("mode", out.mode);
        f("threshold", out.threshold);
    }
};
template <>
struct FieldCodec<AnimatorTransitionDesc> {
    static void Read(const nlohmann::json& j, AnimatorTransitionDesc& out, LoadContext& ctx, const std::string& path) {
        FieldReader f = ObjectReader(j, ctx, path);
        f("from", out.from);
        f("to", out.to);
        f("conditions", out.conditions);
        // An absent exitTime differs from 0: absent means that time plays no part, while 0 is a
        // time condition that is met on entry. The optional is therefore filled only when the key
        // exists.
        if (f.Has("exitTime")) {
            float exitTime = 0.0f;
            f("exitTime", exitTime);
            out.exitTime = exitTime;
        }
        f("duration", out.duration);
        f("toSelf", out.toSelf);
    }
};

void AnimatorController::Reflect(FieldReader& f) {
    f("parameters", parameters);
    f("states", states);
    f("transitions", transitions);
    f("defaultState", defaultState);
    // Must come last, since it resolves names across all the lists read above. The file name is
    // passed on for its error messages.
    Build(f.context().file());
}

int AnimatorController::StateIndex(const std::string& name) const {
    auto it = _stateIndex.find(name);
    return it == _stateIndex.end() ? -1 : it->second;
}

// Finds by hash alone, so a caller that starts from a name must compare the text itself, as Build
// does for conditions.
int AnimatorController::ParameterIndex(int id) const {
    auto it = _parameterIndex.find(id);
    return it == _parameterIndex.end() ? -1 : it->second;
}

// Starts from empty tables, so it can be called again after a change. States and parameters are
// indexed first because the default state and the transitions look names up in them.
void AnimatorController::Build(const std::string& file) {
    _defaultStateIndex = -1;
    _stateIndex.clear();
    _parameterIndex.clear();
    _anyTransitions.clear();
    // One list per state, empty ones included, so that any state index can be used on it directly.
    _fromTransitions.assign(states.size(), {});

    for (size_t i = 0; i < states.size(); ++i) {
        const std::string path = "/states/" + std::to_string(i);
        const AnimatorStateDesc& s = states[i];
        // "Any" is reserved because a transition's from field uses that word to mean every state.
        if (s.name.empty() || s.name == AnimatorTransitionDesc::AnyState)
            throw AssetError(file, path + "/name", "expected a state name other than \"\" and \"Any\"");
        if (!_stateIndex.emplace(s.name, static_cast<int>(i)).second)
            throw AssetError(file, path + "/name", "a second state named \"" + s.name + "\"");
        // The negated test also rejects NaN. Animator::Tick divides by this length, so 0 would
        // break its state times.
        if (!(s.length > 0.0f) || !std::isfinite(s.length))
            throw AssetError(file, path + "/length", "expected a length of more than 0 seconds");
    }
    for (size_t i = 0; i < parameters.size(); ++i) {
        AnimatorParameterDesc& p = parameters[i];
        p.id = Animator::StringToHash(p.name);
        const std::string path = "/parameters/" + std::to_string(i) + "/name";
        if (p.name.empty()) throw AssetError(file, path, "expected a parameter name");
        // Lookups at run time know only the hash, so two different names that share one are
        // refused just like a repeated name.
        if (!_parameterIndex.emplace(p.id, static_cast<int>(i)).second)
            throw AssetError(file, path, "\"" + p.name + "\" has the same name (or name hash) as another parameter");
    }
    _defaultStateIndex = StateIndex(defaultState);
    if (_defaultStateIndex < 0) throw AssetError(file, "/defaultState", "no state named \"" + defaultState + "\"");

    for (size_t i = 0; i < transitions.size(); ++i) {
        AnimatorTransitionDesc& t = transitions[i];
        const std::string path = "/transitions/" + std::to_string(i);
        const bool any = t.from == AnimatorTransitionDesc::AnyState;
        // For a transition from anywhere -1 is the proper value, which is why the check below
        // tests any before calling it an error.
        t.fromIndex = any ? -1 : StateIndex(t.from);
        t.toIndex = StateIndex(t.to);
        if (!any && t.fromIndex < 0) throw AssetError(file, path + "/from", "no state named \"" + t.from + "\"");
        if (t.toIndex < 0) throw AssetError(file, path + "/to", "no state named \"" + t.to + "\"");
        // NaN passes the first comparison and is caught by isfinite. A duration of 0 is allowed
        // and switches without a fade.
        if (t.duration < 0.0f || !std::isfinite(t.duration))
            throw AssetError(file, path + "/duration", "expected 0 or more seconds");
        if (t.conditions.empty() && !t.exitTime)
            throw AssetError(file, path, "a transition needs conditions or an exitTime, or it would fire every frame");
        for (size_t c = 0; c < t.conditions.size(); ++c) {
            AnimatorCondition& cond = t.conditions[c];
            const std::string cpath = path + "/conditions/" + std::to_string(c);
            cond.parameterIndex = ParameterIndex(Animator::StringToHash(cond.param));
            // A misspelt name could hash to the id of another parameter, so the text is compared
            // as well as the index.
            if (cond.parameterIndex < 0 || parameters[static_cast<size_t>(cond.parameterIndex)].name != cond.param)
                throw AssetError(file, cpath + "/param", "no parameter named \"" + cond.param + "\"");
            const AnimatorParameterType type = parameters[static_cast<size_t>(cond.parameterIndex)].type;
            const bool flag = type == AnimatorParameterType::Trigger || type == AnimatorParameterType::Bool;
            const bool number = type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
            bool fits = false;
            // IfNot is refused for triggers, whose resting value would satisfy it on tick after
            // tick. Equals and NotEqual need an Int because Animator compares the integer form,
            // which SetFloat never updates. A mode outside the list leaves fits false and is
            // refused too.
            switch (cond.mode) {
                case AnimatorConditionMode::If: fits = flag; break;
                case AnimatorConditionMode::IfNot: fits = type == AnimatorParameterType::Bool; break;
                case AnimatorConditionMode::Greater:
                case AnimatorConditionMode::Less: fits = number; break;
                case AnimatorConditionMode::Equals:
                case AnimatorConditionMode::NotEqual: fits = type == AnimatorParameterType::Int; break;
            }
            if (!fits)
                throw AssetError(file, cpath + "/mode",
                                 std::string("this mode does not apply to the ") + TypeWord(type) + " \"" + cond.param + "\"");
        }
        // Indices go in file order, and as the first ready transition wins, that order is the
        // priority. With 0 from Idle, 1 from Any and 2 from Idle, the Any list holds 1 and Idle's
        // list holds 0 and 2.
        if (any) _anyTransitions.push_back(static_cast<int>(i));
        else _fromTransitions[static_cast<size_t>(t.fromIndex)].push_back(static_cast<int>(i));
    }
}

}  // namespace Skyvane::Engine
