// Scenery meshes: rocks, arches and trees.
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/render/MeshBuilder.hpp"
#include "engine/render/MeshBuilderDetail.hpp"

namespace Skyvane::Engine {

namespace MeshDetail {
// Walks the vertices in threes, so firstVertex must be the start of a triangle; the three corners
// share one factor and the face stays one flat colour.
void VaryShade(Mesh& mesh, size_t firstVertex, float amount, uint32_t seed) {
    for (size_t v = firstVertex; v + 2 < mesh.vertices.size(); v += 3) {
        // With amount 0.1, a hash of 0 gives 0.9, 0.5 gives 1.0 and values near 1 give just under
        // 1.1.
        float k = 1.0f + amount * (MeshBuilder::Hash01(static_cast<uint32_t>(v), seed, 3) * 2.0f - 1.0f);
        for (size_t i = v; i < v + 3; ++i) {
            glm::vec4& c = mesh.vertices[i].color;
            c = glm::vec4(glm::min(glm::vec3(c) * k, glm::vec3(1.0f)), c.a);
        }
    }
}
}  // namespace MeshDetail

Mesh MeshBuilder::Rock(float radius, uint32_t seed, const glm::vec4& color) {
    Mesh m;
    m.name = "rock";
    // Height is 0.65 to 0.9 of the radius and depth 0.8 to 1.0; the separate keys 11 and 12 let
    // them vary independently.
    float squash = 0.65f + 0.25f * Hash01(seed, 11);
    AddEllipsoid(m, glm::vec3(0.0f), glm::vec3(radius, radius * squash, radius * (0.8f + 0.2f * Hash01(seed, 12))), 1, color, 0,
                 0.28f, seed);
    MeshDetail::VaryShade(m, 0, 0.08f, seed);
    m.MarkChanged();
    return m;
}

Mesh MeshBuilder::Arch(float width, float height, float thickness, float depth, int segments, const glm::vec4& color) {
    Mesh m;
    m.name = "arch";
    // A single segment would run from foot to foot with every corner at about y = 0, leaving no
    // arch.
    segments = std::max(segments, 2);
    float ox = width * 0.5f, oy = height;
    // The floor of 0.05 keeps an opening when thickness reaches half the width or the full height.
    float ix = std::max(ox - thickness, 0.05f), iy = std::max(oy - thickness, 0.05f);
    for (int i = 0; i < segments; ++i) {
        glm::vec3 corners[8];
        for (int k = 0; k < 8; ++k) {
            // Bit 0 picks the segment's far end, so neighbouring blocks compute the same angle and
            // meet exactly. Angles run from the +x foot to the -x foot.
            float theta = 3.14159265f * static_cast<float>(i + ((k & 1) ? 1 : 0)) / static_cast<float>(segments);
            bool outer = (k & 2) != 0;
            float z = (k & 4) ? depth * 0.5f : -depth * 0.5f;
            corners[k] = glm::vec3(std::cos(theta) * (outer ? ox : ix), std::sin(theta) * (outer ? oy : iy), z);
        }
        float shade = 0.92f + 0.16f * Hash01(static_cast<uint32_t>(i), 5);
        AddHexahedron(m, corners, glm::vec4(glm::vec3(color) * shade, color.a));
    }
    m.MarkChanged();
    return m;
}

Mesh MeshBuilder::Tree(float height, bool pine, uint32_t seed, const glm::vec4& trunkColor, const glm::vec4& leafColor) {
    Mesh m;
    m.name = "tree";
    float h = height;
    if (pine) {
        AddFrustum(m, glm::vec3(0.0f), 0.07f * h, 0.05f * h, 0.3f * h, 6, trunkColor);
        // Taken after the trunk is added, so only the leaves are shaded.
        size_t crown = m.vertices.size();
        // Fractions of the height: the layers overlap (0.2 to 0.62, then from 0.45) and the last
        // ends at 0.68 + 0.32 = 1.
        const float base[3] = {0.2f, 0.45f, 0.68f}, radius[3] = {0.34f, 0.27f, 0.19f}, tall[3] = {0.42f, 0.36f, 0.32f};
        for (int layer = 0; layer < 3; ++layer)
            AddFrustum(m, glm::vec3(0, base[layer] * h, 0), radius[layer] * h, 0.0f, tall[layer] * h, 7, leafColor);
        MeshDetail::VaryShade(m, crown, 0.1f, seed);
    } else {
        AddFrustum(m, glm::vec3(0.0f), 0.08f * h, 0.06f * h, 0.5f * h, 6, trunkColor);
        size_t crown = m.vertices.size();
        AddEllipsoid(m, glm::vec3(0, 0.68f * h, 0), glm::vec3(0.34f * h, 0.3f * h, 0.34f * h), 1, leafColor, 0, 0.15f, seed);
        MeshDetail::VaryShade(m, crown, 0.1f, seed);
    }
    m.MarkChanged();
    return m;
}

}  // namespace Skyvane::Engine
