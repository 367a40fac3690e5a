/*
 * Turns JSON descriptions into live scene objects. Scene loading, validation and template
 * instantiation all go through BuildFile, which reads the JSON, opens a build in SceneManager,
 * builds the tree depth first, resolves references and closes the build. BuildObject and
 * BuildComponentsAndChildren call each other to descend the tree, and a "template" key leads back
 * through Instantiate into a nested BuildFile with its own LoadContext. The JSON path grows at
 * each level, so an AssetError can name the exact spot, such as /objects/0/children/2/scale.
 */
#include "engine/assets/SceneLoader.hpp"

#include "engine/assets/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/SceneManager.hpp"

#include <set>

namespace Skyvane::Engine {
namespace {

using nlohmann::json;

// Keys accepted on an object; ApplyHeader rejects others, so a misspelling fails the load.
// "comment" is accepted but never read here, so a file can carry notes.
const std::set<std::string>& knownObjectKeys() {
    static const std::set<std::string> keys = {"id", "name", "tag", "active", "position", "rotation", "euler",
                                               "scale", "components", "children", "template", "comment"};
    return keys;
}

// Writes only the parts present in desc, so an object made from a template keeps the template's
// values for the rest. "rotation" wins when "euler" is given too.
void ApplyTransform(const json& desc, GameObject& object, LoadContext& ctx, const std::string& path) {
    Transform& t = object.transform();
    if (desc.contains("position")) {
        glm::vec3 p;
        FieldCodec<glm::vec3>::Read(desc["position"], p, ctx, path + "/position");
        t.SetLocalPosition(p);
    }
    if (desc.contains("rotation")) {
        glm::quat q;
        FieldCodec<glm::quat>::Read(desc["rotation"], q, ctx, path + "/rotation");
        // The file's quaternion need not have unit length; one of length 2 is scaled back to 1, as
        // a pure rotation needs.
        t.SetLocalRotation(glm::normalize(q));
    } else if (desc.contains("euler")) {
        glm::vec3 e;
        FieldCodec<glm::vec3>::Read(desc["euler"], e, ctx, path + "/euler");
        t.SetLocalEulerAngles(e);
    }
    if (desc.contains("scale")) {
        glm::vec3 s;
        FieldCodec<glm::vec3>::Read(desc["scale"], s, ctx, path + "/scale");
        t.SetLocalScale(s);
    }
}

void ApplyHeader(const json& desc, GameObject& object, LoadContext& ctx, const std::string& path) {
    for (auto& [key, value] : desc.items())
        if (!knownObjectKeys().count(key)) throw AssetError(ctx.file(), path + "/" + key, "unknown object property");
    if (desc.contains("name")) {
        std::string name;
        FieldCodec<std::string>::Read(desc["name"], name, ctx, path + "/name");
        object.SetName(name);
    }
    if (desc.contains("tag")) {
        std::string tag;
        FieldCodec<std::string>::Read(desc["tag"], tag, ctx, path + "/tag");
        object.SetTag(tag);
    }
    if (desc.contains("id")) {
        const json& id = desc["id"];
        if (!id.is_string() && !id.is_number_integer()) throw AssetError(ctx.file(), path + "/id", "expected a string or an integer");
        // Integer ids are registered as text, so 7 and "7" are the same id.
        ctx.AddObject(id.is_string() ? id.get<std::string>() : std::to_string(id.get<long long>()), object, path);
    }
    ApplyTransform(desc, object, ctx, path);
}

GameObject& BuildObject(const json& desc, LoadContext& ctx, const std::string& path, Transform* parent);

// Components are added before the children are built. Children are always new objects, so those
// listed beside a "template" come in addition to the template's own. reuseExisting is true just
// for objects made from a template and is handed on to the registry.
void BuildComponentsAndChildren(const json& desc, GameObject& object, LoadContext& ctx, const std::string& path,
                                bool reuseExisting) {
    if (desc.contains("components")) {
        const json& components = desc["components"];
        if (!components.is_array()) throw AssetError(ctx.file(), path + "/components", "expected an array");
        for (size_t i = 0; i < components.size(); ++i) {
            std::string cpath = path + "/components/" + std::to_string(i);
            const json& c = components[i];
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                throw AssetError(ctx.file(), cpath, "expected a component {\"type\": \"Name\", ...fields}");
            FieldReader reader(c, ctx, cpath);
            ComponentRegistry::Add(object, c["type"].get<std::string>(), reader, reuseExisting);
        }
    }
    if (desc.contains("children")) {
        const json& children = desc["children"];
        if (!children.is_array()) throw AssetError(ctx.file(), path + "/children", "expected an array");
        for (size_t i = 0; i < children.size(); ++i)
            BuildObject(children[i], ctx, path + "/children/" + std::to_string(i), &object.transform());
    }
}

GameObject& BuildObject(const json& desc, LoadContext& ctx, const std::string& path, Transform* parent) {
    if (!desc.is_object()) throw AssetError(ctx.file(), path, "expected an object description");
    GameObject* object = nullptr;
    bool fromTemplate = desc.contains("template");
    if (fromTemplate) {
        TemplateRef templ;
        FieldCodec<TemplateRef>::Read(desc["template"], templ, ctx, path + "/template");
        // The template is built complete, its own references included, before this description's
        // header, components and children are applied on top.
        object = &SceneLoader::Instantiate(templ, parent);
    } else {
        object = &SceneManager::Instance().Create("GameObject", parent);
    }
    ApplyHeader(desc, *object, ctx, path);
    BuildComponentsAndChildren(desc, *object, ctx, path, fromTemplate);
    // Active last, so children of an inactive object are built like the others.
    if (desc.contains("active")) {
        bool active = true;
        FieldCodec<bool>::Read(desc["active"], active, ctx, path + "/active");
        object->SetActive(active);
    }
    return *object;
}

// The result refers into file, so it is valid only as long as file is.
const json& ObjectsOf(const json& file, const std::string& path) {
    if (!file.is_object() || !file.contains("objects")) throw AssetError(path, "", "expected an object with an \"objects\" array");
    if (!file["objects"].is_array()) throw AssetError(path, "/objects", "expected an array");
    return file["objects"];
}

// Builds a file's objects with Awake held back; on failure everything built so far is removed again.
std::vector<GameObject*> BuildFile(const std::string& path, Transform* parent, bool awake) {
    // Reading and the shape check may throw before BeginBuild, when there is nothing to roll back.
    const json& file = Assets::ReadJson(path);
    const json& objects = ObjectsOf(file, path);
    SceneManager& scenes = SceneManager::Instance();
    LoadContext ctx(path);
    scenes.BeginBuild();
    std::vector<GameObject*> roots;
    // Objects from this index on count as made by this build: with 10 before and 14 at a failure,
    // indexes 10 to 13 are removed. This relies on new objects being appended to the list.
    const size_t existing = scenes.objects().size();
    try {
        roots = SceneLoader::BuildObjects(objects, ctx, "/objects", parent);
        // Runs once the whole tree exists, so a reference may name an object further down the
        // file.
        ctx.ResolveReferences();
    } catch (...) {
        // Everything made since the build began goes again, so a bad file leaves nothing half-built.
        std::vector<Ref<GameObject>> made;
        // Collected before destroying, as that may change the list; alive() then skips an object
        // that went with an earlier one.
        for (size_t i = existing; i < scenes.objects().size(); ++i) made.emplace_back(scenes.objects()[i]);
        for (auto& object : made)
            if (object.alive()) scenes.DestroyImmediate(object.get());
        scenes.EndBuild({});
        throw;
    }
    scenes.EndBuild(awake ? roots : std::vector<GameObject*>{});
    return roots;
}

}  // namespace

// Neither opens or closes the build nor resolves references; the caller does that around it, as
// BuildFile does. The roots are also recorded in ctx.roots.
std::vector<GameObject*> SceneLoader::BuildObjects(const json& objects, LoadContext& ctx, const std::string& jsonPath,
                                                   Transform* parent) {
    std::vector<GameObject*> roots;
    for (size_t i = 0; i < objects.size(); ++i) {
        GameObject& object = BuildObject(objects[i], ctx, jsonPath + "/" + std::to_string(i), parent);
        roots.push_back(&object);
        ctx.roots.push_back(&object);
    }
    return roots;
}

void SceneLoader::Install() {
    SceneManager::Instance().SetSceneLoader([](const std::string& name) { LoadSceneFile("scenes/" + name + ".json"); });
}

void SceneLoader::LoadSceneFile(const std::string& path) { BuildFile(path, nullptr, true); }

void SceneLoader::Validate(const std::string& path) {
    auto roots = BuildFile(path, nullptr, false);
    for (GameObject* root : roots) SceneManager::Instance().DestroyImmediate(root);
}

GameObject& SceneLoader::Instantiate(const TemplateRef& templ, Transform* parent) {
    if (templ.empty()) throw MissingReferenceError("template reference not set");
    auto roots = BuildFile(templ.path, parent, true);
    // The roots are counted after the build, so surplus ones are destroyed before the throw; an
    // empty array ends here too, with "found 0".
    if (roots.size() != 1) {
        for (GameObject* root : roots) SceneManager::Instance().DestroyImmediate(root);
        throw AssetError(templ.path, "/objects", "a template holds exactly one root object, found " + std::to_string(roots.size()));
    }
    return *roots.front();
}

}  // namespace Skyvane::Engine
