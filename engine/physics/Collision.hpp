// Collision and ColliderHit: what the physics scene hands to OnCollisionEnter and returns from ray casts.
// Collision holds checked references, so a stored record never dangles.
#pragma once
#include "engine/scene/Object.hpp"
#include <glm/vec3.hpp>

namespace Skyvane::Engine {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
    Ref<Collider> collider;      // the other object's collider
    Ref<GameObject> gameObject;  // the other collider's object
    Ref<Rigidbody> rigidbody;    // the other collider's rigid body, if it has one
    glm::vec3 point{0.0f};       // deepest contact point, world space
    glm::vec3 normal{0.0f};      // unit normal pointing from the other collider towards this one
    float separation = 0.0f;     // negative: how deep the two overlap
};

struct ColliderHit {
    Collider* collider = nullptr;  // valid until objects are destroyed
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

}  // namespace Skyvane::Engine
