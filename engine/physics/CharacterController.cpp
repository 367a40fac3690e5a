/*
 * Moves an upright capsule through the physics world by convex sweeps instead of forces. OnEnable
 * puts a collision object into Bullet's world, Move sweeps it and writes the result to both that
 * object and the transform, and UpdateGrounded then probes downwards from the new place. Without
 * the body that OnEnable makes, Move does nothing.
 */
#include "engine/physics/CharacterController.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/physics/PhysicsScene.hpp"
#include "engine/scene/GameObject.hpp"

namespace Skyvane::Engine {
namespace {

// Nearest solid hit of a sweep, ignoring the walker itself and triggers.
struct SolidSweep : btCollisionWorld::ClosestConvexResultCallback {
    const btCollisionObject* self;
    SolidSweep(const btVector3& from, const btVector3& to, const btCollisionObject* me)
        : ClosestConvexResultCallback(from, to), self(me) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // The capsule is itself in the world, so without the self test each sweep would hit its
        // own start position.
        return other != self && other->hasContactResponse() && ClosestConvexResultCallback::needsCollision(proxy);
    }
};

btTransform At(const btVector3& p) {
    btTransform t;
    t.setIdentity();
    t.setOrigin(p);
    return t;
}

}  // namespace

CharacterController::CharacterController() = default;
CharacterController::~CharacterController() { OnDisable(); }

void CharacterController::OnEnable() {
    if (_body) return;
    // Bullet's capsule height spans only the part between the cap centres: height 2 and radius 0.5
    // give 1. A height below two radii gives 0, a plain sphere.
    const float cylinder = std::max(0.0f, height - 2.0f * radius);
    _shape = std::make_unique<btCapsuleShape>(radius, cylinder);
    _body = std::make_unique<btCollisionObject>();
    _body->setCollisionShape(_shape.get());
    _body->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    glm::vec3 p = transform().position();
    _body->setWorldTransform(At(btVector3(p.x, p.y, p.z)));
    PhysicsScene::Instance().world().nativeWorld().addCollisionObject(
        _body.get(), btBroadphaseProxy::CharacterFilter,
        btBroadphaseProxy::StaticFilter | btBroadphaseProxy::DefaultFilter | btBroadphaseProxy::KinematicFilter);
}

void CharacterController::OnDisable() {
    if (!_body) return;
    // The world holds raw pointers, so the body leaves it before being freed, and the shape goes
    // last because the body points to it.
    PhysicsScene::Instance().world().nativeWorld().removeCollisionObject(_body.get());
    _body.reset();
    _shape.reset();
}

void CharacterController::Move(const glm::vec3& motion) {
    if (!_body) return;
    btDiscreteDynamicsWorld& world = PhysicsScene::Instance().world().nativeWorld();
    glm::vec3 start = transform().position();
    btVector3 position(start.x, start.y, start.z);
    btVector3 remaining(motion.x, motion.y, motion.z);
    const btScalar margin = 0.01f;
    // Move and slide: go as far as the sweep allows, then carry on along the surface that stopped us.
    for (int pass = 0; pass < 4 && remaining.length2() > 1e-12f; ++pass) {
        btVector3 target = position + remaining;
        SolidSweep sweep(position, target, _body.get());
        world.convexSweepTest(_shape.get(), At(position), At(target), sweep);
        if (!sweep.hasHit()) {
            position = target;
            break;
        }
        btScalar length = remaining.length();
        // Stops a margin short of the surface so the next sweep does not start in contact. A
        // motion of length 1 hit at fraction 0.5 travels 0.49; a hit nearer than the margin
        // travels 0, never backwards.
        btScalar travel = std::max<btScalar>(0.0f, sweep.m_closestHitFraction * length - margin);
        position += remaining * (travel / length);
        btVector3 normal = sweep.m_hitNormalWorld.normalized();
        btVector3 left = remaining * (1.0f - travel / length);
        // Removes the part of the leftover that points into the surface. Heading straight at a
        // wall leaves nothing and ends the loop; a slanted approach keeps its sideways part.
        remaining = left - normal * left.dot(normal);
    }
    _body->setWorldTransform(At(position));
    world.updateSingleAabb(_body.get());
    transform().SetPosition({position.x(), position.y(), position.z()});
    UpdateGrounded();
}

void CharacterController::UpdateGrounded() {
    btDiscreteDynamicsWorld& world = PhysicsScene::Instance().world().nativeWorld();
    btVector3 position = _body->getWorldTransform().getOrigin();
    btVector3 below = position - btVector3(0, skinWidth + 0.02f, 0);
    SolidSweep sweep(position, below, _body.get());
    world.convexSweepTest(_shape.get(), At(position), At(below), sweep);
    // A normal with y above 0.5 means a slope of less than 60 degrees, so walls and steeper slopes
    // do not count as ground.
    _grounded = sweep.hasHit() && sweep.m_hitNormalWorld.y() > 0.5f;
}

}  // namespace Skyvane::Engine
