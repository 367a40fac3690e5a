// UiCall: a button or tap target's action written in a scene file, naming a registered method of a component.
// Game start-up: UiMethods::Register<LoadingScreen>("LoadingScreen.Click", &LoadingScreen::Click);
// scene: "onClick": [{"target": {"ref": "loading"}, "method": "LoadingScreen.Click"}].
#pragma once

#include <functional>
#include <string>

#include "engine/assets/FieldReader.hpp"
#include "engine/scene/GameObject.hpp"

namespace Skyvane::Engine {

struct UiCall {
    Ref<GameObject> target;
    std::string method;
};

class UiMethods {
public:
    using Method = std::function<void(GameObject& target)>;

    static void Register(const std::string& name, Method method);
    // A method without arguments of the component T found on the target object.
    template <class T>
    static void Register(const std::string& name, void (T::*fn)()) {
        Register(name, [name, fn](GameObject& target) {
            T* component = target.GetComponent<T>();
            if (!component) throw MissingReferenceError(name + ": object \"" + target.name() + "\" has no such component");
            (component->*fn)();
        });
    }
    static bool Has(const std::string& name);
    // Runs the call; MissingReferenceError when the target is gone, std::out_of_range for an unknown method.
    static void Invoke(const UiCall& call);
};

template <>
struct FieldCodec<UiCall> {
    static void Read(const nlohmann::json& j, UiCall& out, LoadContext& ctx, const std::string& path) {
        if (!j.is_object() || !j.contains("method") || !j["method"].is_string())
            throw AssetError(ctx.file(), path, "expected {\"target\": {\"ref\": id}, \"method\": \"Type.Method\"}");
        out.method = j["method"].get<std::string>();
        if (!UiMethods::Has(out.method)) throw AssetError(ctx.file(), path + "/method", "unknown method \"" + out.method + "\"");
        if (!j.contains("target")) throw AssetError(ctx.file(), path, "expected a target {\"ref\": id}");
        FieldCodec<Ref<GameObject>>::Read(j["target"], out.target, ctx, path + "/target");
    }
};

}  // namespace Skyvane::Engine
