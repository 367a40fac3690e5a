// BodyDesc: everything needed to add one body to a PhysicsWorld.
// Fill in the fields that differ from the defaults and pass it to PhysicsWorld::Add.
#pragma once
#include "engine/physics/ShapeDesc.hpp"
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>

namespace Skyvane::Engine {

// Static: never moves by itself (may be re-posed). Kinematic: moved only by SetPose.
// Dynamic: moved by gravity and contacts.
enum class MotionKind { Static, Kinematic, Dynamic };

struct BodyDesc {
    ShapeDesc shape;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};          // world scale, baked into the shape
    MotionKind motion = MotionKind::Static;
    float mass = 1.0f;              // used when motion is Dynamic; must be > 0 then
    bool useGravity = true;         // dynamic bodies only
    bool trigger = false;           // reports overlaps, never pushes anything
    bool dynamicOnly = false;       // a static body that only dynamic bodies meet (kinematic ones pass unseen)
    int ownerId = 0;                // the owning scene object's instance id
    void* user = nullptr;           // the owning scene object's component, for the scene layer
    std::string tag;                // the owning scene object's tag
};

// Position and rotation of a body in the world.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Skyvane::Engine
