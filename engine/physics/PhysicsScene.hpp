// PhysicsScene: the scene's side of physics: colliders and rigid bodies of live objects in one PhysicsWorld.
// The frame loop calls PhysicsScene::Instance().Step(Time::deltaTime()) once per frame, before Start/Update.
//
// A step: push static and kinematic poses from the transforms, simulate, write dynamic poses back to the
// transforms, then call OnTriggerEnter / OnCollisionEnter on the enabled components of both objects.
#pragma once
#include "engine/physics/Collision.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include <limits>
#include <optional>
#include <vector>

namespace Skyvane::Engine {

class Collider;
class Rigidbody;

class PhysicsScene {
public:
    static PhysicsScene& Instance();
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    // One frame of physics (see above). Failures in contact hooks are logged by the scene and skipped.
    void Step(float dt);
    // Brings every body to its object's current transform, shape and rigid-body settings.
    void SyncTransforms();

    // Ray casts against the colliders of active objects, triggers included; transforms are synced first.
    std::optional<ColliderHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                       float maxDistance = std::numeric_limits<float>::infinity());
    std::vector<ColliderHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                        float maxDistance = std::numeric_limits<float>::infinity());

    // Colliders taking part, in the order they joined.
    const std::vector<Collider*>& colliders() const { return colliders_; }
    PhysicsWorld& world() { return world_; }

    // Called by Collider when it becomes active / stops being so.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    glm::vec3 VelocityOf(const Rigidbody& body) const;

private:
    PhysicsScene() = default;
    // Builds (or rebuilds) the collider's body from its current settings.
    void Build(Collider& collider);
    MotionKind DesiredMotion(Collider& collider, Rigidbody* body);
    void Sync(Collider& collider);
    void WriteBack();
    void Deliver(const std::vector<ContactEvent>& events);
    Collider* ColliderOf(BodyId id) const;

    PhysicsWorld world_;
    std::vector<Collider*> colliders_;
};

}  // namespace Skyvane::Engine
