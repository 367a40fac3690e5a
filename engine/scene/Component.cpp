/*
 * Ties a component's enabled flag to its OnEnable and OnDisable hooks and passes its routines to
 * the SceneManager. SetEnabled uses _enabledCalled to keep the two hooks alternating.
 */
#include "engine/scene/Component.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/scene/SceneManager.hpp"

namespace Skyvane::Engine {

Component::~Component() = default;

Transform& Component::transform() const { return _gameObject->transform(); }

bool Component::isActiveAndEnabled() const {
    return _enabled && !IsDestroyed() && _gameObject && _gameObject->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    if (value) SceneManager::Instance()._startsDue = true;
    // Before Awake only the flag changes; GameObject::Attach looks at it once Awake has run.
    // _awoken is tested first because an unattached component has no object to ask.
    if (!_awoken || !_gameObject->activeInHierarchy()) return;
    if (value && !_enabledCalled) {
        // Set before the hook runs, so an OnEnable that calls SetEnabled(false) still gets its
        // OnDisable.
        _enabledCalled = true;
        SceneManager::SafeCall(*this, "OnEnable", [this] { OnEnable(); });
    } else if (!value && _enabledCalled) {
        _enabledCalled = false;
        SceneManager::SafeCall(*this, "OnDisable", [this] { OnDisable(); });
    }
}

void Component::StartRoutine(Routine routine) { SceneManager::Instance().AddRoutine(*this, std::move(routine)); }

void Component::StopAllRoutines() { SceneManager::Instance().StopRoutines(*this); }

}  // namespace Skyvane::Engine
