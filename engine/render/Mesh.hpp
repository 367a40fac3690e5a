// Mesh: triangles on the CPU (positions, normals, vertex colours, one bone per vertex) plus named bones.
// Build one with MeshBuilder; a renderer uploads it and uploads again when version() has grown.
#pragma once
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace Skyvane::Engine {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec4 color{1.0f};
    uint8_t bone = 0;   // index into Mesh::bones (0 for meshes without bones)
};

// A bone of a skinned mesh. pivot: where the bone sits at rest, in mesh space; it moves the vertices bound to it.
struct Bone {
    std::string name;
    int parent = -1;
    glm::vec3 pivot{0.0f};
};

// Axis-aligned box.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
    // The box around this box after a transform.
    Bounds Transformed(const glm::mat4& m) const;
};

// A run of a mesh's triangles that belong together in space: indices [firstIndex, firstIndex + indexCount).
struct MeshPart {
    Bounds bounds;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class Mesh {
public:
    // Most bones a skinned mesh may have (the shader's bone array).
    static constexpr int MaxBones = 16;

    std::string name;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;   // triangles a, b, c with cross(b - a, c - a) pointing out of the front
    std::vector<Bone> bones;
    // Set by whoever merged the mesh from pieces standing apart: runs of triangles a renderer may cull on
    // their own, in the order they are best drawn. Empty: the renderer groups the triangles itself.
    std::vector<MeshPart> parts;

    size_t triangleCount() const { return indices.size() / 3; }
    bool skinned() const { return bones.size() > 1; }
    // Index of the named bone, or -1.
    int FindBone(const std::string& boneName) const;

    // Adds a flat-shaded triangle (its own three vertices); its normal and front side are cross(b - a, c - a).
    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec4& color, uint8_t bone = 0);
    // Two triangles a-b-c, a-c-d.
    void AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, const glm::vec4& color,
                 uint8_t bone = 0);
    // Appends another mesh's triangles, moved by `transform` and bound to `bone`.
    void Append(const Mesh& other, const glm::mat4& transform = glm::mat4(1.0f), int bone = -1);
    // Multiplies every vertex colour.
    void Tint(const glm::vec4& color);

    const Bounds& bounds() const { return _bounds; }
    void RecalculateBounds();

    // Changes after every MarkChanged (builders call it when done). Versions are unique across all meshes,
    // so (address, version) names one content even when a freed mesh's address is reused; a copy keeps it.
    uint64_t version() const { return _version; }
    void MarkChanged() {
        RecalculateBounds();
        _version = NextVersion();
    }

    // "" when the mesh is sound: whole triangles, indices in range, unit normals, bones in range and
    // parents before children; otherwise the first problem found.
    std::string Validate() const;

private:
    static uint64_t NextVersion();
    Bounds _bounds;
    uint64_t _version = NextVersion();
};

}  // namespace Skyvane::Engine
