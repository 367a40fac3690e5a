/*
 * Edits and checks triangle data held as flat vertex and index arrays. The adding functions append
 * vertices and then indices offset by the old vertex count, so existing triangles stay valid. None
 * of them refreshes the bounds or the version: MarkChanged has to follow a batch of edits, or
 * users of the mesh keep seeing the old ones. Validate reads the result without changing it.
 */
#include "engine/render/Mesh.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace Skyvane::Engine {

// Moves the centre and sums the absolute matrix terms for the new half sizes, which avoids
// transforming eight corners. A unit cube's extents (0.5, 0.5, 0.5) turned 45 degrees about Y
// become about (0.707, 0.5, 0.707).
Bounds Bounds::Transformed(const glm::mat4& m) const {
    glm::vec3 c = glm::vec3(m * glm::vec4(center(), 1.0f));
    glm::vec3 e = extents();
    glm::vec3 out(0.0f);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) out[row] += std::fabs(m[col][row]) * e[col];
    return Bounds{c - out, c + out};
}

uint64_t Mesh::NextVersion() {
    // Atomic, so meshes made on different threads still get distinct numbers; the first one is 1.
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

int Mesh::FindBone(const std::string& boneName) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName) return static_cast<int>(i);
    return -1;
}

void Mesh::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec4& color, uint8_t bone) {
    glm::vec3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    // Leaving before the division also keeps non-finite normals out of the mesh.
    if (len <= 1e-12f) return;   // degenerate: nothing to draw
    n /= len;
    uint32_t base = static_cast<uint32_t>(vertices.size());
    vertices.push_back(Vertex{a, n, color, bone});
    vertices.push_back(Vertex{b, n, color, bone});
    vertices.push_back(Vertex{c, n, color, bone});
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

void Mesh::AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, const glm::vec4& color,
                   uint8_t bone) {
    AddTriangle(a, b, c, color, bone);
    AddTriangle(a, c, d, color, bone);
}

void Mesh::Append(const Mesh& other, const glm::mat4& transform, int bone) {
    // The inverse transpose keeps normals perpendicular under uneven scaling: scaling x by 2 takes
    // (1, 1, 0) to (0.5, 1, 0) before normalising. The transform must be invertible, and other
    // must be a different mesh, as its vertices are read while this one's grow.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // A mirroring transform turns triangles inside out: swap two corners to keep them facing outwards.
    bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    uint32_t base = static_cast<uint32_t>(vertices.size());
    for (const Vertex& v : other.vertices) {
        Vertex w = v;
        w.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
        w.normal = glm::normalize(normalMatrix * v.normal);
        // A negative bone keeps each vertex's own binding.
        if (bone >= 0) w.bone = static_cast<uint8_t>(bone);
        vertices.push_back(w);
    }
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        uint32_t a = base + other.indices[i], b = base + other.indices[i + 1], c = base + other.indices[i + 2];
        if (mirrored) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
}

void Mesh::Tint(const glm::vec4& color) {
    for (Vertex& v : vertices) v.color *= color;
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        _bounds = Bounds{};
        return;
    }
    // Starting from a vertex rather than zero keeps the origin out of the box when the mesh lies
    // elsewhere.
    Bounds b{vertices[0].position, vertices[0].position};
    for (const Vertex& v : vertices) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    _bounds = b;
}

std::string Mesh::Validate() const {
    if (indices.size() % 3 != 0) return "index count " + std::to_string(indices.size()) + " is not a multiple of 3";
    if (bones.size() > static_cast<size_t>(MaxBones)) return "more than " + std::to_string(MaxBones) + " bones";
    for (size_t i = 0; i < indices.size(); ++i)
        if (indices[i] >= vertices.size())
            return "index " + std::to_string(i) + " = " + std::to_string(indices[i]) + " is out of range";
    // A mesh without bones counts as having one, so the default bone 0 passes.
    size_t boneCount = std::max<size_t>(bones.size(), 1);
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        float len = glm::length(v.normal);
        // The finite test is needed because a NaN length would slip through the comparison.
        if (!std::isfinite(len) || std::fabs(len - 1.0f) > 1e-3f) return "vertex " + std::to_string(i) + " has no unit normal";
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y) || !std::isfinite(v.position.z))
            return "vertex " + std::to_string(i) + " has a non-finite position";
        if (v.bone >= boneCount) return "vertex " + std::to_string(i) + " uses a missing bone";
    }
    // A parent needs a smaller index than its child, and -1 marks a root, so one forward pass can
    // resolve the whole hierarchy.
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].parent >= static_cast<int>(i)) return "bone " + bones[i].name + " comes before its parent";
    return "";
}

}  // namespace Skyvane::Engine
