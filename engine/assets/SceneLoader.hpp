// SceneLoader: builds scene objects from JSON scene and template files.
// Scene: {"objects":[...]}; an object: {"id","name","tag","active","position","rotation"|"euler","scale",
// "components":[{"type":"X", fields...}], "children":[...], "template":"templates/T.json"}.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/Assets.hpp"
#include "engine/assets/FieldReader.hpp"

namespace Skyvane::Engine {

class SceneLoader {
public:
    // Installs the loader into SceneManager: scene NAME comes from <assets>/scenes/NAME.json.
    static void Install();
    // Builds every object of the scene file into the current scene; AssetError on a bad file.
    static void LoadSceneFile(const std::string& path);
    // Checks a scene file fully (objects, components, references) without keeping anything.
    static void Validate(const std::string& path);

    // A new copy of the template's root object (under parent if given); AssetError on a bad file.
    static GameObject& Instantiate(const TemplateRef& templ, Transform* parent = nullptr);
    // Same, returning the root's component T (MissingReferenceError when it has none).
    template <class T>
    static T& Instantiate(const TemplateRef& templ, Transform* parent = nullptr) {
        GameObject& object = Instantiate(templ, parent);
        T* component = object.GetComponent<T>();
        if (!component) throw MissingReferenceError("template " + templ.path + " has no " + GameObject::TypeName<T>());
        return *component;
    }

    // Builds objects from an "objects" array; returns the roots (Awake is held back until all are built).
    static std::vector<GameObject*> BuildObjects(const nlohmann::json& objects, LoadContext& context,
                                                 const std::string& jsonPath, Transform* parent);
};

}  // namespace Skyvane::Engine
