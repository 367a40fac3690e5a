// MeshLibrary: builds meshes from their JSON description and shares one mesh per distinct description.
// MeshLibrary::Get("box", {"size":[1,2,1]}) — the same kind and parameters give the same mesh, so renderers can batch it.
#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/Mesh.hpp"

namespace Skyvane::Engine {

class FieldReader;

class MeshLibrary {
public:
    // Builds a mesh from the parameters a FieldReader reads (throwing AssetError for a bad one).
    using Recipe = std::function<Mesh(FieldReader&)>;

    // Built-in kinds: box, sphere, cylinder, cone, torus, plane, terrain, rock, arch, tree (parameters in
    // MeshLibrary.cpp), and whatever kinds the game adds.
    // AssetError (naming `file` and `jsonPath`) for an unknown kind or a bad parameter.
    static std::shared_ptr<const Mesh> Get(const std::string& kind, const nlohmann::json& params = nlohmann::json::object(),
                                           const std::string& file = "<mesh>", const std::string& jsonPath = "");
    // Adds (or replaces) a kind of mesh built from parameters, for Get(kind, params). Kinds stay across Clear.
    static void AddKind(const std::string& kind, Recipe recipe);
    // Registers a mesh built in code under a name, for Get(name).
    static void Add(const std::string& name, std::shared_ptr<const Mesh> mesh);
    // The ground height of a "terrain" mesh with these parameters at (x, z) in the mesh's own space,
    // for standing scenery on it.
    static float TerrainHeight(const nlohmann::json& params, float x, float z);
    static bool Has(const std::string& kind);
    static std::vector<std::string> Kinds();
    static void Clear();
};

}  // namespace Skyvane::Engine
