// ComponentRegistry: maps the type names used in scene files to component classes and their fields.
// Register once at start-up: ComponentRegistry::Register<PlayerView>("PlayerView"); the class lists fields in Reflect.
#pragma once
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/FieldReader.hpp"
#include "engine/scene/GameObject.hpp"

namespace Skyvane::Engine {

template <class T>
concept Reflectable = requires(T& t, FieldReader& r) { t.Reflect(r); };

class ComponentRegistry {
public:
    // reuseExisting: read the fields into a T the object already has (template overrides).
    using Factory = std::function<Component&(GameObject&, FieldReader&, bool reuseExisting)>;

    template <class T>
    static void Register(const std::string& name) {
        GameObject::SetTypeName(typeid(T), name);
        factories()[name] = [](GameObject& object, FieldReader& reader, bool reuseExisting) -> Component& {
            T* existing = reuseExisting ? object.GetComponent<T>() : nullptr;
            T& component = existing ? *existing : object.AddComponent<T>();
            if constexpr (Reflectable<T>) component.Reflect(reader);
            return component;
        };
    }
    static bool Has(const std::string& name) { return factories().count(name) > 0; }
    // Adds the named component to object and reads its fields; AssetError for an unknown type.
    static Component& Add(GameObject& object, const std::string& name, FieldReader& reader, bool reuseExisting = false);
    static std::vector<std::string> Names();

private:
    static std::map<std::string, Factory>& factories();
};

}  // namespace Skyvane::Engine
