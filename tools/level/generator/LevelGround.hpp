// LevelGround: the level's landscape: one terrain mesh reaching well round both paths, flattened at the landing
// place, and the height of its surface. LevelGround ground(recipe, palette, paths); ground.At(x, z).
#pragma once
#include <glm/vec3.hpp>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/render/Mesh.hpp"
#include "tools/level/generator/LevelGeometry.hpp"

namespace Skyvane::LevelTool {

struct LevelPaths;
struct LevelRecipe;
struct WorldPalette;

class LevelGround {
public:
    LevelGround(const LevelRecipe& recipe, const WorldPalette& palette, const LevelPaths& paths);

    // The ground's height at (x, z); the palette's base height off the terrain.
    float At(float x, float z) const { return _columns->Top(x, z, _base); }
    // No hill reaches above this.
    float high() const { return _high; }
    // The terrain mesh's MeshLibrary parameters, the mesh, and where its centre stands.
    const nlohmann::ordered_json& params() const { return _params; }
    const Engine::Mesh& mesh() const { return *_mesh; }
    const glm::vec3& centre() const { return _centre; }

private:
    nlohmann::ordered_json _params;
    std::shared_ptr<const Engine::Mesh> _mesh;
    glm::vec3 _centre{0.0f};
    std::unique_ptr<MeshColumns> _columns;
    float _base = 0.0f, _high = 0.0f;
};

}  // namespace Skyvane::LevelTool
