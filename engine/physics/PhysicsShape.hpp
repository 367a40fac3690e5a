// PhysicsShape: the Bullet collision shape built from a ShapeDesc at one scale (internal to engine/physics).
// Construct it, hand Get() to a collision object, keep it alive as long as that object lives.
#pragma once
#include "engine/physics/ShapeDesc.hpp"
#include <glm/vec3.hpp>
#include <memory>

class btCollisionShape;
class btTriangleMesh;

namespace Skyvane::Engine {

class PhysicsShape {
public:
    // Throws std::invalid_argument for negative sizes or a malformed mesh.
    // forDynamic: a mesh becomes its convex hull, since moving triangle meshes do not collide.
    PhysicsShape(const ShapeDesc& desc, const glm::vec3& scale, bool forDynamic);
    ~PhysicsShape();
    PhysicsShape(const PhysicsShape&) = delete;
    PhysicsShape& operator=(const PhysicsShape&) = delete;

    btCollisionShape* Get() const { return _outer ? _outer.get() : _inner.get(); }

private:
    std::unique_ptr<btTriangleMesh> _mesh;      // triangles of a static or kinematic mesh
    std::unique_ptr<btCollisionShape> _inner;   // the shape itself
    std::unique_ptr<btCollisionShape> _outer;   // compound wrapper when the shape is off-centre
};

}  // namespace Skyvane::Engine
