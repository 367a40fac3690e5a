// ContactEvent and RaycastHit: what PhysicsWorld reports after a step and for a ray.
// Events are "enter" only: a pair is reported once when it starts touching, again only after it has separated.
#pragma once
#include "engine/physics/BodyId.hpp"
#include <glm/vec3.hpp>

namespace Skyvane::Engine {

struct ContactEvent {
    BodyId a;                   // the lower of the two ids
    BodyId b;
    bool trigger = false;       // true when either body is a trigger
    glm::vec3 point{0.0f};      // deepest contact point, world space
    glm::vec3 normal{0.0f};     // contact normal, pointing from b towards a
    float separation = 0.0f;    // signed distance at that point (negative = overlap)
};

struct RaycastHit {
    BodyId body;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};     // surface normal at the hit, unit length
    float distance = 0.0f;      // from the ray's origin along its unit direction
};

}  // namespace Skyvane::Engine
