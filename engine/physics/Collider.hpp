// Collider: base of the shapes that give a scene object a body in the physics scene.
// Add a BoxCollider / SphereCollider / CapsuleCollider / MeshCollider; it joins the simulation while active.
#pragma once
#include "engine/physics/BodyDesc.hpp"
#include "engine/physics/BodyId.hpp"
#include "engine/physics/ShapeDesc.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <cstdint>

namespace Skyvane::Engine {

class PhysicsScene;
class Rigidbody;

class Collider : public Component {
public:
    ~Collider() override;

    // Reports overlaps (OnTriggerEnter) instead of colliding.
    bool isTrigger = false;
    // Without a Rigidbody: met only by dynamic bodies, so scenery can catch a falling body while the kinematic
    // movers pass through it without a contact (and without the cost of testing one); ray casts pass it too.
    bool dynamicOnly = false;
    // Offset of the shape from the object's origin, in the object's frame.
    glm::vec3 center{0.0f};

    // The Rigidbody on this object or the nearest parent that has one, else nullptr (a static collider).
    Rigidbody* attachedRigidbody() const;
    // The body in the physics world while the collider takes part in the simulation, else an invalid id.
    BodyId bodyId() const { return _body; }

    // The shape in the object's frame, before the object's scale.
    virtual ShapeDesc Shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Whether built (the shape the body was made from) still matches Shape(); meshes override it.
    virtual bool SameShape(const ShapeDesc& built) const;

    template <class F>
    void ReflectCommon(F& f) {
        f("center", center);
        f("isTrigger", isTrigger);
        f("dynamicOnly", dynamicOnly);
    }

private:
    friend class PhysicsScene;
    // Kept by PhysicsScene while the collider is registered.
    PhysicsScene* _scene = nullptr;
    BodyId _body;
    ShapeDesc _built;                   // shape the body was made from (mesh data dropped)
    bool _builtTrigger = false;
    glm::vec3 _builtScale{1.0f};
    Ref<Rigidbody> _attachedTo;         // rigid body the body was built for
    MotionKind _motion = MotionKind::Static;
    float _mass = 1.0f;
    bool _useGravity = true;
    // Pose this collider's object was given by the simulation after the last step (dynamic bodies).
    bool _wrote = false;
    glm::vec3 _writtenPosition{0.0f};
    glm::quat _writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // The transform change clock when the body was last placed (static and kinematic bodies).
    uint64_t _placedAt = 0;
    bool _placed = false;
    // attachedRigidbody() as found at a scene version: only components coming or going and re-parenting change it.
    mutable Rigidbody* _foundBody = nullptr;
    mutable uint64_t _foundAt = ~uint64_t{0};
    // Pose of this collider's object in its rigid body's frame, when they are different objects.
    glm::vec3 _offsetPosition{0.0f};
    glm::quat _offsetRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Skyvane::Engine
