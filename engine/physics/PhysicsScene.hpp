// PhysicsScene: the scene's side of physics: colliders and rigid bodies of live objects in one PhysicsWorld.
// The frame loop calls PhysicsScene::Instance().Step(Time::deltaTime()) once per frame, before Start/Update.
//
// A step: push static and kinematic poses from the transforms, simulate, write dynamic poses back to the
// transforms, then call OnTriggerEnter / OnCollisionEnter on the enabled components of both objects.
#pragma once
#include "engine/physics/Collision.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace Skyvane::Engine {

class Collider;
class Component;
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

    // Ray casts against the colliders of active objects, triggers included. Bodies are brought up to date first
    // when a transform changed or objects or components came, went or flipped since the last sync; a change to a
    // collider's own fields alone is seen at the next step (or after SyncTransforms()).
    std::optional<ColliderHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                       float maxDistance = std::numeric_limits<float>::infinity());
    std::vector<ColliderHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                        float maxDistance = std::numeric_limits<float>::infinity());
    // The same into `hits` (cleared first), reusing its room.
    void RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                    std::vector<ColliderHit>& hits);

    // Colliders taking part, in the order they joined.
    const std::vector<Collider*>& colliders() const { return _colliders; }
    PhysicsWorld& world() { return _world; }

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
    // Pushes the collider's world pose (and scale) to its body.
    void Place(Collider& collider, MotionKind motion, Rigidbody* body);
    // SyncTransforms, unless no transform moved and nothing came, went or flipped since the last one.
    void SyncIfChanged();
    void WriteBack();
    void Deliver(const std::vector<ContactEvent>& events);
    Collider* ColliderOf(BodyId id) const;

    PhysicsWorld _world;
    std::vector<Collider*> _colliders;
    // Kept for their room, so a steady step allocates nothing.
    std::vector<ContactEvent> _delivering;
    std::vector<RaycastHit> _rayHits;
    // What the last SyncTransforms saw: the transform change clock, the scene version, the collider count.
    uint64_t _syncedClock = ~uint64_t{0};
    uint64_t _syncedVersion = ~uint64_t{0};
    size_t _syncedCount = 0;
    std::vector<std::shared_ptr<Component>> _hookTargets;
};

}  // namespace Skyvane::Engine
