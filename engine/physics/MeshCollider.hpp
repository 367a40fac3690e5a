// MeshCollider: a triangle mesh for the physics scene (ground, rocks); moving dynamic ones use its convex hull.
// Fill vertices and triangles (three indices each) in the scene file, or call SetMesh from code.
#pragma once
#include "engine/physics/Collider.hpp"
#include <cstdint>
#include <vector>

namespace Skyvane::Engine {

class MeshCollider : public Collider {
public:
    std::vector<glm::vec3> vertices;   // in the object's frame; center shifts them all
    std::vector<int> triangles;        // three vertex indices per triangle

    // Replaces the mesh; the body is rebuilt at the next physics step.
    void SetMesh(std::vector<glm::vec3> newVertices, std::vector<int> newTriangles);

    ShapeDesc Shape() const override;

    template <class F>
    void Reflect(F& f) {
        ReflectCommon(f);
        f("vertices", vertices);
        f("triangles", triangles);
    }

protected:
    bool SameShape(const ShapeDesc& built) const override;

private:
    struct Revision {
        std::uint64_t edits = 0;
        std::size_t vertexCount = 0;
        std::size_t indexCount = 0;
        glm::vec3 center{0.0f};
        bool operator==(const Revision&) const = default;
    };
    Revision Current() const { return {_edits, vertices.size(), triangles.size(), center}; }

    std::uint64_t _edits = 0;
    mutable Revision _built;  // what the last Shape() call described
};

}  // namespace Skyvane::Engine
