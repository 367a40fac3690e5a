/*
 * Hands out shared materials: a string goes to the asset loader, while an object is built once and
 * kept in a process-wide map under its serialised text.
 */
#include "engine/render/MaterialLibrary.hpp"

#include <map>

#include "engine/assets/Assets.hpp"

namespace Skyvane::Engine {
namespace {
std::map<std::string, std::shared_ptr<Material>>& inlineMaterials() {
    static std::map<std::string, std::shared_ptr<Material>> m;
    return m;
}
}  // namespace

std::shared_ptr<Material> MaterialLibrary::Load(const std::string& path) { return Assets::Load<Material>(path); }

std::shared_ptr<Material> MaterialLibrary::FromJson(const nlohmann::json& j, const std::string& file, const std::string& jsonPath) {
    if (j.is_string()) {
        try {
            return Load(j.get<std::string>());
        } catch (const AssetError&) {
            // Passed on unchanged, since wrapping it would replace the location it already
            // carries.
            throw;
        } catch (const std::exception& e) {
            throw AssetError(file, jsonPath, std::string("cannot load material: ") + e.what());
        }
    }
    if (!j.is_object()) throw AssetError(file, jsonPath, "expected a material file path or a material description");
    // Objects in nlohmann::json sort their keys, so {"b":1,"a":2} and {"a":2,"b":1} yield one key.
    std::string key = j.dump();
    auto& cache = inlineMaterials();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto material = std::make_shared<Material>();
    LoadContext context(file);
    FieldReader reader(j, context, jsonPath);
    material->Reflect(reader);
    // Stored after Reflect succeeds, so a description that throws leaves no half-read material
    // behind.
    cache[key] = material;
    return material;
}

void MaterialLibrary::Clear() { inlineMaterials().clear(); }

}  // namespace Skyvane::Engine
