/*
 * Describes a triangle mesh to the physics scene and detects edits by a cheap revision instead of
 * comparing vertices.
 */
#include "engine/physics/MeshCollider.hpp"

#include <utility>

namespace Skyvane::Engine {

void MeshCollider::SetMesh(std::vector<glm::vec3> newVertices, std::vector<int> newTriangles) {
    vertices = std::move(newVertices);
    triangles = std::move(newTriangles);
    ++_edits;
}

ShapeDesc MeshCollider::Shape() const {
    std::vector<glm::vec3> shifted;
    shifted.reserve(vertices.size());
    for (const glm::vec3& v : vertices) shifted.push_back(v + center);
    std::vector<std::uint32_t> indices;
    indices.reserve(triangles.size());
    // A negative index becomes a huge one, which the shape rejects as past the vertices.
    for (int i : triangles) indices.push_back(static_cast<std::uint32_t>(i));
    // Records the revision being described, which SameShape later compares against. Writing to
    // vertices directly without changing their count leaves the revision equal; SetMesh always
    // changes it.
    _built = Current();
    return ShapeDesc::Mesh(std::move(shifted), std::move(indices));
}

bool MeshCollider::SameShape(const ShapeDesc& built) const {
    return built.kind == ShapeKind::Mesh && Current() == _built;
}

}  // namespace Skyvane::Engine
