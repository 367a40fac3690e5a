// MeshChecks: what every closed mesh must satisfy, for the mesh builders' tests (the engine's and the game's).
// ExpectFaceNormals(mesh); EXPECT_GT(SignedVolume(mesh), 0.0) for a body whose faces all point outwards.
#pragma once
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/Mesh.hpp"

namespace Skyvane::Engine::Testing {

// Volume enclosed by a closed mesh; positive only when every face points outwards.
inline double SignedVolume(const Mesh& m) {
    double v = 0;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        glm::dvec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                   c = m.vertices[m.indices[i + 2]].position;
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return v;
}

// Each vertex normal is its triangle's face normal, the front side.
inline void ExpectFaceNormals(const Mesh& m) {
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        const Vertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]], &c = m.vertices[m.indices[i + 2]];
        glm::vec3 n = glm::normalize(glm::cross(b.position - a.position, c.position - a.position));
        ASSERT_GT(glm::dot(n, a.normal), 0.999f) << m.name << " triangle " << i / 3;
    }
}

}  // namespace Skyvane::Engine::Testing
