/*
 * Each factory fills a default ShapeDesc with its kind and that kind's fields; the rest keep their
 * defaults, and no value is checked here.
 */
#include "engine/physics/ShapeDesc.hpp"

#include <utility>

namespace Skyvane::Engine {

ShapeDesc ShapeDesc::Box(glm::vec3 halfExtents, glm::vec3 center) {
    ShapeDesc d;
    d.kind = ShapeKind::Box;
    d.halfExtents = halfExtents;
    d.center = center;
    return d;
}

ShapeDesc ShapeDesc::Sphere(float radius, glm::vec3 center) {
    ShapeDesc d;
    d.kind = ShapeKind::Sphere;
    d.radius = radius;
    d.center = center;
    return d;
}

// height includes both caps: radius 0.5 and height 2 leave a straight part of 1.
ShapeDesc ShapeDesc::Capsule(float radius, float height, glm::vec3 center) {
    ShapeDesc d;
    d.kind = ShapeKind::Capsule;
    d.radius = radius;
    d.height = height;
    d.center = center;
    return d;
}

ShapeDesc ShapeDesc::Mesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
    ShapeDesc d;
    d.kind = ShapeKind::Mesh;
    d.vertices = std::move(vertices);
    d.indices = std::move(indices);
    return d;
}

}  // namespace Skyvane::Engine
