// PhysicsWorld: the game's rigid-body world on Bullet: static, kinematic and dynamic bodies, triggers,
// enter events and ray casts. Add bodies, SetPose the moved ones, Step(dt), then read ContactEvents().
//
// Sections: bodies (Add/Remove/Contains), per-body state (pose, motion, shape, enable), owner data,
// simulation (Step, ContactEvents), queries (Raycast, RaycastAll).
// Every call taking a BodyId throws std::out_of_range for a removed body, except Remove and Contains.
#pragma once
#include "engine/physics/BodyDesc.hpp"
#include "engine/physics/BodyId.hpp"
#include "engine/physics/ContactEvent.hpp"
#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class btDiscreteDynamicsWorld;

namespace Skyvane::Engine {

class PhysicsWorld {
public:
    // Bullet advances in fixed sub-steps of this length, at most kMaxSubSteps per Step.
    static constexpr float kSubStep = 1.0f / 120.0f;
    static constexpr int kMaxSubSteps = 10;
    static constexpr float kGravityY = -9.81f;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- Bodies
    // Throws std::invalid_argument for a bad shape or a dynamic body without positive mass.
    BodyId Add(const BodyDesc& desc);
    // Takes the body out; its id becomes stale and pending events naming it are dropped. False if already gone.
    bool Remove(BodyId id);
    bool Contains(BodyId id) const;
    std::size_t BodyCount() const;

    // --- Per-body state
    // A disabled body leaves the simulation: no contacts, no ray hits; enabling it again re-enters it
    // (and an overlap that still holds is reported as a new enter).
    void SetEnabled(BodyId id, bool enabled);
    bool IsEnabled(BodyId id) const;
    // Static, kinematic and trigger bodies are placed there for the next Step; a dynamic body is teleported.
    void SetPose(BodyId id, const glm::vec3& position, const glm::quat& rotation);
    Pose GetPose(BodyId id) const;
    // Changes how the body moves. Velocity restarts at zero. mass is used for Dynamic only (> 0).
    void SetMotion(BodyId id, MotionKind motion, float mass = 1.0f);
    // Kinematic (or static) to dynamic: from now on gravity and contacts move the body.
    void MakeDynamic(BodyId id, float mass) { SetMotion(id, MotionKind::Dynamic, mass); }
    MotionKind Motion(BodyId id) const;
    void SetUseGravity(BodyId id, bool useGravity);
    glm::vec3 LinearVelocity(BodyId id) const;
    // Rebuild the collision shape (new size, new world scale). Contact state of the body is kept.
    void SetShape(BodyId id, const ShapeDesc& shape);
    void SetScale(BodyId id, const glm::vec3& scale);

    // Stops (or restarts) contacts between two bodies, such as the colliders of one rigid body.
    // Kept when either body is rebuilt or leaves and re-enters the simulation.
    void IgnoreCollision(BodyId a, BodyId b, bool ignore = true);
    bool IsCollisionIgnored(BodyId a, BodyId b) const;

    // --- Owner data, set at Add
    int OwnerId(BodyId id) const;
    void* UserData(BodyId id) const;
    const std::string& Tag(BodyId id) const;
    void SetTag(BodyId id, std::string tag);
    bool IsTrigger(BodyId id) const;

    // --- Simulation
    // Advances by dt seconds (non-positive dt: no motion, but contacts are still detected for the
    // current poses). Replaces ContactEvents() with the enters found during this step.
    void Step(float dt);
    // The Bullet world itself, for engine pieces built on Bullet's own helpers (the character controller).
    btDiscreteDynamicsWorld& nativeWorld();
    // Pairs that began touching during the last Step, in the order found. Each pair is reported once
    // per entry; it is reported again only after the two have separated.
    const std::vector<ContactEvent>& ContactEvents() const;

    // --- Queries (triggers are hit too)
    // The nearest body the ray meets within maxDistance of origin; direction need not be unit length.
    // A zero direction or a non-positive maxDistance hits nothing.
    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance = std::numeric_limits<float>::infinity()) const;
    // Every body the ray meets (nearest point per body), nearest first.
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                       float maxDistance = std::numeric_limits<float>::infinity()) const;
    // The same into `hits` (cleared first), reusing its room.
    void RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                    std::vector<RaycastHit>& hits) const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Skyvane::Engine
