// ShapeDesc: the collision shape of one body, in the body's own frame before scale.
// Build one with ShapeDesc::Box / Sphere / Capsule / Mesh and put it in a BodyDesc.
#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace Skyvane::Engine {

enum class ShapeKind { Box, Sphere, Capsule, Mesh };

struct ShapeDesc {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 center{0.0f};         // offset of the shape from the body's origin
    glm::vec3 halfExtents{0.5f};    // box
    float radius = 0.5f;            // sphere, capsule
    float height = 2.0f;            // capsule: end to end along local Y, both caps included
    std::vector<glm::vec3> vertices;       // mesh
    std::vector<std::uint32_t> indices;    // mesh: three per triangle

    static ShapeDesc Box(glm::vec3 halfExtents, glm::vec3 center = glm::vec3(0.0f));
    static ShapeDesc Sphere(float radius, glm::vec3 center = glm::vec3(0.0f));
    static ShapeDesc Capsule(float radius, float height, glm::vec3 center = glm::vec3(0.0f));
    // A triangle mesh. Static and kinematic bodies collide with the triangles themselves;
    // a dynamic body uses the convex hull of the vertices (moving concave shapes do not collide).
    static ShapeDesc Mesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);
};

}  // namespace Skyvane::Engine
