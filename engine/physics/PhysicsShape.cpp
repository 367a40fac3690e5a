/*
 * Turns a shape description and a scale into a Bullet collision shape, rejecting bad sizes and
 * malformed meshes by throwing. The constructor builds the bare shape for the requested kind, then
 * wraps it in a one-child compound if a primitive is off-centre. Bullet holds plain pointers
 * between these parts, so the members own them, and their declaration order destroys the wrapper
 * first, then the shape, then the triangles it reads.
 */
#include "engine/physics/PhysicsShape.hpp"

#include "engine/physics/BulletMath.hpp"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Skyvane::Engine {
namespace {

void RequireSize(float value, const char* what) {
    // Negating the comparison also catches NaN, which fails every ordering test; zero passes.
    if (!(value >= 0.0f) || !std::isfinite(value)) {
        throw std::invalid_argument(std::string("collider ") + what + " must be finite and not negative");
    }
}

// Must run before the triangle loop, which indexes the vertices unchecked.
void ValidateMesh(const ShapeDesc& desc) {
    if (desc.indices.empty() || desc.indices.size() % 3 != 0) {
        throw std::invalid_argument("mesh collider needs a non-empty index list of whole triangles");
    }
    for (std::uint32_t i : desc.indices) {
        if (i >= desc.vertices.size()) {
            throw std::invalid_argument("mesh collider index " + std::to_string(i) + " is past its " +
                                        std::to_string(desc.vertices.size()) + " vertices");
        }
    }
}

}  // namespace

PhysicsShape::PhysicsShape(const ShapeDesc& desc, const glm::vec3& scale, bool forDynamic) {
    using BulletMath::ToBt;
    // A mirrored axis still gives a positive size, so only the description itself can make one
    // negative.
    const glm::vec3 s = glm::abs(scale);
    switch (desc.kind) {
    case ShapeKind::Box: {
        const glm::vec3 half = desc.halfExtents * s;
        RequireSize(half.x, "half extent");
        RequireSize(half.y, "half extent");
        RequireSize(half.z, "half extent");
        auto box = std::make_unique<btBoxShape>(ToBt(half));
        // Bullet shrinks the box by its margin; keep the margin inside even the thinnest side.
        const float thinnest = std::min({half.x, half.y, half.z});
        box->setMargin(std::min(box->getMargin(), thinnest * 0.5f));
        _inner = std::move(box);
        break;
    }
    case ShapeKind::Sphere: {
        // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 2, -3) gives
        // 1.5.
        const float r = desc.radius * std::max({s.x, s.y, s.z});
        RequireSize(r, "radius");
        _inner = std::make_unique<btSphereShape>(r);
        break;
    }
    case ShapeKind::Capsule: {
        const float r = desc.radius * std::max(s.x, s.z);
        const float h = desc.height * s.y;
        RequireSize(r, "radius");
        RequireSize(h, "height");
        // Bullet's capsule height leaves out the two caps, while h is the full height: h 2 with r
        // 0.5 passes 1. When h is below 2r the clamp leaves a plain sphere of radius r.
        _inner = std::make_unique<btCapsuleShape>(r, std::max(0.0f, h - 2.0f * r));
        break;
    }
    case ShapeKind::Mesh: {
        ValidateMesh(desc);
        if (forDynamic) {
            auto hull = std::make_unique<btConvexHullShape>();
            // Passing false puts off the bounds update, so it runs once after the last point.
            for (const glm::vec3& v : desc.vertices) hull->addPoint(ToBt(v), false);
            hull->recalcLocalAabb();
            hull->setMargin(0.01f);
            hull->setLocalScaling(ToBt(s));
            _inner = std::move(hull);
        } else {
            _mesh = std::make_unique<btTriangleMesh>(true, false);
            for (std::size_t i = 0; i < desc.indices.size(); i += 3) {
                _mesh->addTriangle(ToBt(desc.vertices[desc.indices[i]]), ToBt(desc.vertices[desc.indices[i + 1]]),
                                   ToBt(desc.vertices[desc.indices[i + 2]]), false);
            }
            auto tri = std::make_unique<btBvhTriangleMeshShape>(_mesh.get(), true);
            tri->setLocalScaling(ToBt(s));
            _inner = std::move(tri);
        }
        break;
    }
    }
    // Mesh vertices already sit in the body's frame; only the primitive shapes honour center.
    if (desc.kind != ShapeKind::Mesh && desc.center != glm::vec3(0.0f)) {
        auto compound = std::make_unique<btCompoundShape>(false, 1);
        btTransform local;
        local.setIdentity();
        // The signed scale is used here, so a mirrored object's offset changes side: centre x 1 at
        // scale -2 lands at -2.
        local.setOrigin(ToBt(desc.center * scale));
        compound->addChildShape(local, _inner.get());
        _outer = std::move(compound);
    }
}

// Defined here because the header only forward-declares the Bullet types, and unique_ptr needs
// them complete to delete them.
PhysicsShape::~PhysicsShape() = default;

}  // namespace Skyvane::Engine
