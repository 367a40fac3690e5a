/*
 * Ties a collider's enabled state to its registration in the physics scene, and answers the
 * scene's questions about its rigid body and shape.
 */
#include "engine/physics/Collider.hpp"

#include "engine/physics/PhysicsScene.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/SceneManager.hpp"

namespace Skyvane::Engine {

Collider::~Collider() {
    // Normally OnDisable has already left the scene; this covers objects freed without it.
    if (_scene) _scene->Unregister(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    const uint64_t version = SceneManager::Instance().version();
    // The parent search runs again only when the scene version has changed, as this is asked
    // repeatedly in every step.
    if (_foundAt != version) {
        _foundBody = gameObject().GetComponentInParent<Rigidbody>();
        _foundAt = version;
    }
    return _foundBody;
}

void Collider::OnEnable() { PhysicsScene::Instance().Register(*this); }

void Collider::OnDisable() {
    if (_scene) _scene->Unregister(*this);
}

// Compares exactly, so the smallest edit to a field triggers a rebuild.
bool Collider::SameShape(const ShapeDesc& built) const {
    const ShapeDesc now = Shape();
    return now.kind == built.kind && now.center == built.center && now.halfExtents == built.halfExtents &&
           now.radius == built.radius && now.height == built.height;
}

}  // namespace Skyvane::Engine
