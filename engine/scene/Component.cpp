#include "engine/scene/Component.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/scene/SceneManager.hpp"

namespace Skyvane::Engine {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !IsDestroyed() && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (value) SceneManager::Instance().startsDue_ = true;
    if (!awoken_ || !gameObject_->activeInHierarchy()) return;
    if (value && !enabledCalled_) {
        enabledCalled_ = true;
        SceneManager::SafeCall(*this, "OnEnable", [this] { OnEnable(); });
    } else if (!value && enabledCalled_) {
        enabledCalled_ = false;
        SceneManager::SafeCall(*this, "OnDisable", [this] { OnDisable(); });
    }
}

void Component::StartRoutine(Routine routine) { SceneManager::Instance().AddRoutine(*this, std::move(routine)); }

void Component::StopAllRoutines() { SceneManager::Instance().StopRoutines(*this); }

}  // namespace Skyvane::Engine
