// MaterialLibrary: the shared materials scenes refer to, from material files or inline descriptions.
// MaterialLibrary::Load("materials/Rock.json") or FromJson({...}); equal descriptions give the same shared material.
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/Material.hpp"

namespace Skyvane::Engine {

class MaterialLibrary {
public:
    // A material file under the assets root (see Material::Reflect for its fields), shared by every user.
    static std::shared_ptr<Material> Load(const std::string& path);
    // A material written inline in a scene: a file path (string) or a description (object). Identical
    // descriptions share one material, as if it were a file; AssetError names file and jsonPath.
    static std::shared_ptr<Material> FromJson(const nlohmann::json& j, const std::string& file, const std::string& jsonPath);
    static void Clear();
};

}  // namespace Skyvane::Engine
