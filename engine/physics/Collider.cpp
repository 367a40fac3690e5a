#include "engine/physics/Collider.hpp"

#include "engine/physics/PhysicsScene.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/SceneManager.hpp"

namespace Skyvane::Engine {

Collider::~Collider() {
    // Normally OnDisable has already left the scene; this covers objects freed without it.
    if (scene_) scene_->Unregister(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    const uint64_t version = SceneManager::Instance().version();
    if (foundAt_ != version) {
        foundBody_ = gameObject().GetComponentInParent<Rigidbody>();
        foundAt_ = version;
    }
    return foundBody_;
}

void Collider::OnEnable() { PhysicsScene::Instance().Register(*this); }

void Collider::OnDisable() {
    if (scene_) scene_->Unregister(*this);
}

bool Collider::SameShape(const ShapeDesc& built) const {
    const ShapeDesc now = Shape();
    return now.kind == built.kind && now.center == built.center && now.halfExtents == built.halfExtents &&
           now.radius == built.radius && now.height == built.height;
}

}  // namespace Skyvane::Engine
