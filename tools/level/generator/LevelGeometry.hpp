// LevelGeometry: where a placed mesh is along vertical lines, so the level generator can stand things on the
// ground and measure the gap an obstacle leaves. MeshColumns columns(mesh, model); columns.Span(x, z).
#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "engine/render/Mesh.hpp"

namespace Skyvane::LevelTool {

// The lowest and highest points where a vertical line meets a mesh.
struct ColumnSpan {
    float bottom = 0.0f;
    float top = 0.0f;
};

class MeshColumns {
public:
    // The mesh's triangles moved to the world by `model`, bucketed on a horizontal grid of `cell` units.
    MeshColumns(const Engine::Mesh& mesh, const glm::mat4& model, float cell = 4.0f);

    // Where the vertical line through (x, z) meets the mesh, or nothing when it misses.
    std::optional<ColumnSpan> Span(float x, float z) const;
    // The highest meeting point, or `fallback` when the line misses.
    float Top(float x, float z, float fallback) const;

private:
    struct Triangle {
        glm::vec3 a, b, c;
    };
    std::vector<Triangle> _triangles;
    std::vector<std::vector<int>> _buckets;
    glm::vec2 _origin{0.0f};
    float _cell = 4.0f;
    int _columns = 1, _rows = 1;
};

}  // namespace Skyvane::LevelTool
